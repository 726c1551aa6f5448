#pragma once
// Edit-time edits of an XML file (the app manifest) by XPath: create, update or delete the element that a set
// of identifying attributes names under a root path. Attribute names and values go into the queries as XPath
// variables, never as query text; a root path that is not absolute or matches nothing is reported and the
// operation stops there.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace Qorvin::Tessarel {

class QVXmlHandler {
 public:
  QVXmlHandler() = delete;

  enum class QVAttributeType { None = 0, Android = 1, Xmlns = 2, Tools = 3 };

  struct QVXmlAttribute {
    std::string name;
    QVAttributeType qvAttributeType = QVAttributeType::None;
    std::string qvAttributeTypeName;
    std::string value;

    QVXmlAttribute() = default;
    QVXmlAttribute(std::string name, QVAttributeType type, std::string value)
        : name(std::move(name)), qvAttributeType(type), value(std::move(value)) {}
    QVXmlAttribute(std::string name, std::string typeName, std::string value)
        : name(std::move(name)), qvAttributeTypeName(std::move(typeName)), value(std::move(value)) {}
  };

  struct QVXmlElement {
    // XPath of the node the element lives under; "" is the document's root element.
    std::string rootPath;
    std::string elementName;
    // The attributes that identify the element.
    std::vector<QVXmlAttribute> attributes;
  };

  static constexpr const char* ANDROID_NAMESPACE = "http://schemas.android.com/apk/res/android";
  static constexpr const char* TOOLS_NAMESPACE = "http://schemas.android.com/tools";

  using Updates = std::function<void(pugi::xml_document& document, pugi::xml_node root)>;
  // Returns false to leave the file as it was.
  using CheckedUpdates = std::function<bool(pugi::xml_document& document, pugi::xml_node root)>;

  // Loads the file at the app's data folder joined with filePath, runs updates and saves it back. A file that
  // does not load is reported and left untouched (false).
  static bool UpdateDocument(std::string_view filePath, const Updates& updates);
  // The same, saving only when updates answers true.
  static bool UpdateDocumentChecked(std::string_view filePath, const CheckedUpdates& updates);

  // Nothing when the element exists already; false when the root is missing or the element is not valid.
  static bool CreateElement(pugi::xml_document& document, pugi::xml_node documentRoot, const QVXmlElement& element,
                            bool insertBefore = false);
  // Sets newAttributes on the element, or creates it with them when asked.
  static bool UpdateElement(pugi::xml_document& document, pugi::xml_node documentRoot, const QVXmlElement& element,
                            const std::vector<QVXmlAttribute>& newAttributes, bool createIfNotFound = false,
                            bool insertBefore = false);
  static bool DeleteNode(pugi::xml_node documentRoot, const QVXmlElement& element);
  static void SetAttributes(pugi::xml_node xmlElement, const std::vector<QVXmlAttribute>& attributes);
  static void SetAttribute(pugi::xml_node xmlElement, const QVXmlAttribute& attribute);

  // The node rootPath names (an empty node, reported, when it is not absolute or matches nothing).
  static pugi::xml_node GetElementRoot(pugi::xml_node documentRoot, const QVXmlElement& element);
  // The child of the root named elementName whose attributes (by local name, in any namespace) have the given
  // values; an empty node when there is none.
  static pugi::xml_node GetExistingNode(pugi::xml_node documentRoot, const QVXmlElement& element);
};

}  // namespace Qorvin::Tessarel
