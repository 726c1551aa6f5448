/*
 * Edits an XML file in one pass: load it, hand the document to a callback, save it if the callback
 * agrees. Inside the callback the element operations share two steps: GetElementRoot resolves the
 * parent from an absolute path, then FindUnder picks the first direct child that matches by name
 * and attributes. Writing goes through SetAttribute, which turns an attribute's type into the
 * prefix the file itself uses. Failures are logged and come back as false or an empty node, so a
 * checked callback can pass them on and keep the file from being saved.
 */
#include "toolkit/core/QVXmlHandler.h"

#include <cctype>
#include <filesystem>
#include <pugixml.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Qorvin::Tessarel {
namespace {

void Error(std::string_view text) { platform::Log::Error("[Tessarel][XML] " + std::string(text)); }

// An XML name that can stand as a name test in a query (no query syntax can ride in on it).
bool IsXmlName(std::string_view name) {
  // Must come first, since the next check reads name[0].
  if (name.empty()) return false;
  // Bytes from 0x80 up are parts of UTF-8 multi-byte characters and pass as letters. The unsigned
  // type matters: isalpha is undefined for negative values.
  const auto start = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
  if (!start(static_cast<unsigned char>(name[0]))) return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (!(start(c) || std::isdigit(c) || c == '-' || c == '.' || c == ':')) return false;
  }
  return true;
}

// The prefix bound to uri on the document's root element; declared there with fallback when missing.
std::string PrefixFor(pugi::xml_node node, const char* uri, const char* fallback) {
  // Climbs to the outermost element, where a missing declaration is added so that it covers the
  // whole document.
  pugi::xml_node top = node;
  while (top.parent() && top.parent().type() == pugi::node_element) top = top.parent();
  // The nearest binding wins, as it does for the XML reader.
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    for (const pugi::xml_attribute a : n.attributes()) {
      const std::string_view name = a.name();
      // Compares the URI, not the prefix: under xmlns:a bound to the wanted URI the result is "a",
      // and the attribute "name" is then written as "a:name". The 6 is the length of "xmlns:".
      if (name.starts_with("xmlns:") && std::string_view(a.value()) == uri) return std::string(name.substr(6));
    }
  const std::string declared = std::string("xmlns:") + fallback;
  if (!top.attribute(declared.c_str())) top.append_attribute(declared.c_str()).set_value(uri);
  return fallback;
}

pugi::xml_node SelectFirst(pugi::xml_node from, const std::string& query, pugi::xpath_variable_set* vars) {
  try {
    const pugi::xpath_query compiled(query.c_str(), vars);
    // Takes the first match in document order. A query that selects an attribute gives an empty
    // node; one that yields no node set throws and is reported below.
    return compiled.evaluate_node(from).node();
  } catch (const pugi::xpath_exception& e) {
    Error(std::string("bad query ") + query + ": " + e.what());
    return {};
  }
}

bool IsElementName(const std::string& name) {
  if (IsXmlName(name)) return true;
  Error("not an element name: '" + name + "'");
  return false;
}

// The child of root that element names; root is already resolved, so a missing one is reported only once.
pugi::xml_node FindUnder(pugi::xml_node root, const QVXmlHandler::QVXmlElement& element) {
  if (!IsElementName(element.elementName)) return {};
  // Attribute names and values go in as query variables, never as query text, so any value is safe; local-name()
  // lets "name" match "android:name" whatever prefix the file bound.
  pugi::xpath_variable_set vars;
  std::string query = element.elementName;
  for (size_t i = 0; i < element.attributes.size(); ++i) {
    const std::string n = "n" + std::to_string(i), v = "v" + std::to_string(i);
    vars.set(n.c_str(), element.attributes[i].name.c_str());
    vars.set(v.c_str(), element.attributes[i].value.c_str());
    // For "activity" with two attributes the text becomes activity[@*[local-name()=$n0]=$v0 and
    // @*[local-name()=$n1]=$v1]. With no attributes it is just the name, which matches the first
    // such child.
    query += (i ? " and " : "[") + std::string("@*[local-name()=$") + n + "]=$" + v;
  }
  if (!element.attributes.empty()) query += "]";
  return SelectFirst(root, query, &vars);
}

}  // namespace

bool QVXmlHandler::UpdateDocument(std::string_view filePath, const Updates& updates) {
  // Wraps the callback so that it always agrees to the save; an empty callback still rewrites the
  // file.
  return UpdateDocumentChecked(filePath, [&updates](pugi::xml_document& document, pugi::xml_node root) {
    if (updates) updates(document, root);
    return true;
  });
}

bool QVXmlHandler::UpdateDocumentChecked(std::string_view filePath, const CheckedUpdates& updates) {
  const std::filesystem::path path = std::filesystem::path(platform::Application::persistentDataPath()) / filePath;
  pugi::xml_document document;
  // parse_declaration keeps the file's own <?xml ...?> line in the tree, so its encoding and other
  // attributes are written back; parse_default alone would drop it.
  const pugi::xml_parse_result loaded = document.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
  if (!loaded) {
    Error("cannot load " + path.string() + ": " + loaded.description());
    return false;
  }
  // Leaves before the save, so edits made so far exist only in memory and are discarded with the
  // document.
  if (updates && !updates(document, document.document_element())) return false;
  if (!document.save_file(path.c_str(), "    ")) {
    Error("cannot save " + path.string());
    return false;
  }
  return true;
}

pugi::xml_node QVXmlHandler::GetElementRoot(pugi::xml_node documentRoot, const QVXmlElement& element) {
  if (element.rootPath.empty()) return documentRoot;
  if (element.rootPath.front() != '/') {
    platform::Log::Error("Root Path must start with a'/'");
    return {};
  }
  // A leading slash makes XPath start at the document itself, so the path must include the root
  // element's name, as in /manifest/application, whichever node is passed in.
  pugi::xml_node root = SelectFirst(documentRoot, element.rootPath, nullptr);
  if (!root) Error("no node at root path " + element.rootPath);
  return root;
}

pugi::xml_node QVXmlHandler::GetExistingNode(pugi::xml_node documentRoot, const QVXmlElement& element) {
  const pugi::xml_node root = GetElementRoot(documentRoot, element);
  return root ? FindUnder(root, element) : pugi::xml_node();
}

bool QVXmlHandler::CreateElement(pugi::xml_document& /*document*/, pugi::xml_node documentRoot,
                                 const QVXmlElement& element, bool insertBefore) {
  pugi::xml_node root = GetElementRoot(documentRoot, element);
  if (!root || !IsElementName(element.elementName)) return false;
  // Makes repeated calls harmless: a match counts as success and is left unchanged.
  if (FindUnder(root, element)) return true;
  // Siblings of the same name among the root's own children: only a child can be an insertion point.
  pugi::xml_node first, last;
  for (pugi::xml_node child : root.children(element.elementName.c_str())) {
    if (!first) first = child;
    last = child;
  }
  // Keeps same-named elements together: with siblings A1 and A2 the new one lands after A2, or
  // before A1 with insertBefore. With no sibling it goes last under the root.
  pugi::xml_node created = !first         ? root.append_child(element.elementName.c_str())
                           : insertBefore ? root.insert_child_before(element.elementName.c_str(), first)
                                          : root.insert_child_after(element.elementName.c_str(), last);
  SetAttributes(created, element.attributes);
  return true;
}

bool QVXmlHandler::UpdateElement(pugi::xml_document& document, pugi::xml_node documentRoot, const QVXmlElement& element,
                                 const std::vector<QVXmlAttribute>& newAttributes, bool createIfNotFound,
                                 bool insertBefore) {
  const pugi::xml_node root = GetElementRoot(documentRoot, element);
  if (!root) return false;
  if (pugi::xml_node node = FindUnder(root, element)) {
    SetAttributes(node, newAttributes);
    return true;
  }
  // Finding nothing to update counts as success; false is kept for a root or element that can't be
  // used.
  if (!createIfNotFound) return true;
  // The new element gets newAttributes alone, not the identifying ones, so a caller who wants
  // those on it must list them in both. CreateElement also searches by newAttributes, so a child
  // that already carries them is not duplicated.
  return CreateElement(document, documentRoot, QVXmlElement{element.rootPath, element.elementName, newAttributes},
                       insertBefore);
}

bool QVXmlHandler::DeleteNode(pugi::xml_node documentRoot, const QVXmlElement& element) {
  const pugi::xml_node root = GetElementRoot(documentRoot, element);
  if (!root) return false;
  // Removes the first match alone, and having none is still success, so a delete can be repeated.
  if (pugi::xml_node node = FindUnder(root, element)) node.parent().remove_child(node);
  return true;
}

void QVXmlHandler::SetAttributes(pugi::xml_node xmlElement, const std::vector<QVXmlAttribute>& attributes) {
  // Order counts: an Xmlns entry placed ahead of an Android one is already on the element when
  // PrefixFor looks for the binding.
  for (const QVXmlAttribute& a : attributes) SetAttribute(xmlElement, a);
}

void QVXmlHandler::SetAttribute(pugi::xml_node xmlElement, const QVXmlAttribute& attribute) {
  // An empty node and an invalid name end the same way, with this message and no change.
  if (!xmlElement || !IsXmlName(attribute.name)) {
    Error("not an attribute name: '" + attribute.name + "'");
    return;
  }
  std::string name;
  switch (attribute.qvAttributeType) {
    case QVAttributeType::Tools:
      name = PrefixFor(xmlElement, TOOLS_NAMESPACE, "tools") + ":" + attribute.name;
      break;
    case QVAttributeType::Xmlns:
      name = "xmlns:" + attribute.name;
      break;
    case QVAttributeType::Android:
      name = PrefixFor(xmlElement, ANDROID_NAMESPACE, "android") + ":" + attribute.name;
      break;
    case QVAttributeType::None:
      name = attribute.name;
      break;
  }
  // Reuses an attribute of the same full name, so setting twice overwrites the value instead of
  // writing a duplicate, which XML forbids.
  pugi::xml_attribute a = xmlElement.attribute(name.c_str());
  if (!a) a = xmlElement.append_attribute(name.c_str());
  a.set_value(attribute.value.c_str());
}

}  // namespace Qorvin::Tessarel
