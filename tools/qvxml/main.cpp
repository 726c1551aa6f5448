// qvxml FILE EDITS.json: applies the edits to the XML file in place, in order, with QVXmlHandler.
//
// EDITS.json: {"edits": [
//   {"op": "create", "rootPath": "/manifest/application", "elementName": "meta-data",
//    "attributes": [{"name": "name", "type": "Android", "value": "com.example.key"}], "insertBefore": false},
//   {"op": "update", "rootPath": "/manifest", "elementName": "uses-permission",
//    "attributes": [...], "newAttributes": [...], "createIfNotFound": true},
//   {"op": "delete", "rootPath": "", "elementName": "uses-permission", "attributes": [...]}]}
// Attribute types: "None" (default), "Android", "Xmlns", "Tools". Exits 1, leaving the file as it was, when
// an edit failed, 2 on a bad command line or edits file.

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "toolkit/core/QVXmlHandler.h"

namespace {

using Qorvin::Tessarel::QVXmlHandler;
using Attr = QVXmlHandler::QVXmlAttribute;
using Type = QVXmlHandler::QVAttributeType;

Type TypeOf(const std::string& name) {
  if (name == "Android") return Type::Android;
  if (name == "Xmlns") return Type::Xmlns;
  if (name == "Tools") return Type::Tools;
  if (name == "None" || name.empty()) return Type::None;
  throw std::invalid_argument("unknown attribute type '" + name + "'");
}

std::vector<Attr> AttributesOf(const nlohmann::json& list) {
  std::vector<Attr> out;
  if (list.is_null()) return out;
  for (const auto& a : list)
    out.emplace_back(a.at("name").get<std::string>(), TypeOf(a.value("type", std::string())),
                     a.at("value").get<std::string>());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qvxml FILE EDITS.json\n";
    return 2;
  }
  nlohmann::json edits;
  try {
    std::ifstream in(argv[2]);
    if (!in) throw std::runtime_error("cannot read " + std::string(argv[2]));
    edits = nlohmann::json::parse(in).at("edits");
    if (!edits.is_array()) throw std::runtime_error("\"edits\" must be a list");
    for (const auto& e : edits) {
      AttributesOf(e.value("attributes", nlohmann::json()));
      AttributesOf(e.value("newAttributes", nlohmann::json()));
    }
  } catch (const std::exception& e) {
    std::cerr << "qvxml: " << argv[2] << ": " << e.what() << "\n";
    return 2;
  }
  // FILE is taken as given (relative to the working folder), not under an app data folder.
  platform::Application::SetPersistentDataPath("");
  // A failed edit leaves the file as it was.
  const bool done = QVXmlHandler::UpdateDocumentChecked(argv[1], [&](pugi::xml_document& doc, pugi::xml_node root) {
    for (const auto& e : edits) {
      const QVXmlHandler::QVXmlElement element{e.value("rootPath", std::string()),
                                               e.value("elementName", std::string()),
                                               AttributesOf(e.value("attributes", nlohmann::json()))};
      const std::string op = e.value("op", std::string());
      const bool insertBefore = e.value("insertBefore", false);
      bool applied = false;
      if (op == "create") {
        applied = QVXmlHandler::CreateElement(doc, root, element, insertBefore);
      } else if (op == "update") {
        applied =
            QVXmlHandler::UpdateElement(doc, root, element, AttributesOf(e.value("newAttributes", nlohmann::json())),
                                        e.value("createIfNotFound", false), insertBefore);
      } else if (op == "delete") {
        applied = QVXmlHandler::DeleteNode(root, element);
      } else {
        platform::Log::Error("qvxml: unknown op '" + op + "'");
      }
      if (!applied) return false;
    }
    return true;
  });
  return done ? 0 : 1;
}
