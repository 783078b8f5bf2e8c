/*
 * The definition of a character menu: the object head, refresh mode and
 * the body of its kind (items, query, file, SQL or data dictionary). Item
 * lists nest; the walk carries the element depth and refuses (8941) what
 * the readers would.
 */
#include <cstring>
#include <string>

#include "writer/definition_builders.h"
#include "writer/object_head.h"

// Writes a menu definition into an element the caller has already made. CreateMenuNode sets the
// version and the kind as attributes, appends the common elements, and last hands the matching arm
// of the definition's union to the builder for that kind. Item lists are walked by ItemsAt and
// ItemAt calling each other, starting from the depth that ElementDepth counts through the parents,
// so an element must be attached before it is measured. The first failure code is passed straight
// up, and the elements made so far stay in place.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// The names sit in fixed char arrays that may be full with no terminator, so the length is capped
// at N: four letters in a char[4] give all four, while a shorter text ends at its null.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

/* A keyword of one part of the menu settings list. */
int MenuKeyword(DOMDocument &document, DOMElement &parent, const char *name, QZULong32 value,
                const char *first, const char *end) {
  // Several settings share this one keyword list, and the calls divide it end to end:
  // characterMenu up to onFormConnect, onFormConnect up to server, server up to databaseName, then
  // the rest. first and end pick the part, so a code is matched only among the words of its own
  // setting.
  return AppendKeywordElement(document, parent, name, ENUM_MENU_SETTING, value, first, end);
}

// The element is appended even for an empty text; only its text child is left out.
void NameIfSet(DOMDocument &document, DOMElement &parent, const char *name, const std::string &text) {
  DOMElement *element = AppendElement(document, parent, name);
  if (!text.empty()) element->appendChild(document.createTextNode(DOMStr(text.c_str())));
}

int ItemAt(DOMDocument &document, DOMElement &element, int depth, const QZCharMenuItemStruct &item);

// depth is that of list, so its items are passed one more. A null array counts as an empty list
// whatever numItems says.
int ItemsAt(DOMDocument &document, DOMElement &list, int depth, const QZCharMenuList &items) {
  for (QZULong32 i = 0; i < items.numItems && items.charMenuList != nullptr; ++i) {
    DOMElement *element = AppendElement(document, list, "menuItem");
    int rc = ItemAt(document, *element, depth + 1, items.charMenuList[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

int ItemAt(DOMDocument &document, DOMElement &element, int depth,
           const QZCharMenuItemStruct &item) {
  // Each level of nesting adds two to the depth, one for menuItems and one for menuItem: an item
  // at depth 3 has its child list at 4 and the items in it at 5. Testing before the child is
  // followed also ends a menu that leads back to itself.
  if (depth + 2 > kDeepestElement) return QZ_MSG_XML_UNEXPECTED_ELEMENT;
  AppendTextElement(document, element, "itemLabel", Inline(item.menuLabel).c_str());
  // Type 1 carries a value and type 2 a child menu. Any other type, or a type 2 with no child, is
  // written with its label alone and still returns 0.
  if (item.menuType == 1) {
    AppendTextElement(document, element, "itemValue", item.u.menuValue);
  } else if (item.menuType == 2 && item.u.childMenu != nullptr) {
    DOMElement *children = AppendElement(document, element, "menuItems");
    return ItemsAt(document, *children, depth + 1, item.u.childMenu->u.menuList);
  }
  return 0;
}

int QueryMenu(DOMDocument &document, DOMElement &top, const QZCharMenuQueryStruct &query) {
  char number[24];
  AppendTextElement(document, top, "serverName", Inline(query.server).c_str());
  AppendTextElement(document, top, "formName", Inline(query.schema).c_str());
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    if (query.labelField[i] == 0) continue;
    // The number comes from the slot, not from a count of the fields written: with slot 0 empty
    // and slot 1 set, only menuLabelFieldIDLv2 appears.
    std::string name = "menuLabelFieldIDLv" + std::to_string(i + 1);
    AppendTextElement(document, top, name.c_str(),
                      SignedText(number, static_cast<int32_t>(query.labelField[i])));
  }
  AppendTextElement(document, top, "menuValueFieldID",
                    SignedText(number, static_cast<int32_t>(query.valueField)));
  AppendTextElement(document, top, "sortOnLabel", query.sortOnLabel != 0 ? "true" : "false");
  if (query.qualifier.operation != QZ_COND_OP_NONE) {
    DOMElement *qualifier = AppendElement(document, top, "qualifier");
    int rc = QualifierAt(document, *qualifier, ElementDepth(*qualifier), &query.qualifier);
    if (rc != 0) return rc;
  }
  NameIfSet(document, top, "sampleServer", Inline(query.sampleServer));
  NameIfSet(document, top, "sampleForm", Inline(query.sampleSchema));
  return 0;
}

int FileMenu(DOMDocument &document, DOMElement &top, const QZCharMenuFileStruct &file) {
  // The bound keeps the cast from making a large unsigned code negative; 0x80000000 goes straight
  // to the refusal. Looking the keyword up first means an unknown location adds no fileName
  // element.
  const char *location = file.fileLocation <= 0x7FFFFFFF
                             ? QZXMLHandlerUtils::GetEnumKeyword(
                                   ENUM_MENU_SETTING, static_cast<int>(file.fileLocation),
                                   "server", "databaseName")
                             : nullptr;
  if (location == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  DOMElement *element = AppendTextElement(document, top, "fileName", file.filename);
  SetAttribute(*element, "fileLocation", location);
  return 0;
}

void SQLMenu(DOMDocument &document, DOMElement &top, const QZCharMenuSQLStruct &sql) {
  char number[24];
  AppendTextElement(document, top, "serverName", Inline(sql.server).c_str());
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    if (sql.labelIndex[i] == 0) continue;
    std::string name = "menuLabelDBColumnIndexLv" + std::to_string(i + 1);
    AppendTextElement(document, top, name.c_str(), SignedText(number, sql.labelIndex[i]));
  }
  AppendTextElement(document, top, "menuValueDBColIndex", SignedText(number, sql.valueIndex));
  AppendTextElement(document, top, "sqlCommand", sql.sqlCommand);
}

int DataDictionaryMenu(DOMDocument &document, DOMElement &top, const QZCharMenuDDStruct &dd) {
  AppendTextElement(document, top, "serverName", Inline(dd.server).c_str());
  int rc = MenuKeyword(document, top, "nameType", dd.nameType, "databaseName", nullptr);
  if (rc != 0) return rc;
  rc = AppendKeywordElement(document, top, "valueFormat", ENUM_DD_VALUE_FORMAT, dd.valueFormat);
  if (rc != 0) return rc;
  // structType says which arm of dd.u may be read: 1 is formDefn, 2 is fieldDefn. Any other value
  // reads neither and leaves just the three elements above.
  if (dd.structType == 1) {
    DOMElement *form = AppendElement(document, top, "formItem");
    rc = AppendKeywordElement(document, *form, "formType", ENUM_DD_FORM_TYPE,
                              dd.u.formDefn.schemaType);
    if (rc != 0) return rc;
    AppendTextElement(document, *form, "includeHidden",
                      dd.u.formDefn.includeHidden != 0 ? "true" : "false");
  } else if (dd.structType == 2) {
    DOMElement *field = AppendElement(document, top, "fieldItem");
    // fieldType is a mask, not a single code. Its lowest 9 bits become blank-separated keywords,
    // so a value of 3 gives the words for 1 and 2.
    std::string kinds = MaskWords(ENUM_DD_FIELD_TYPE, dd.u.fieldDefn.fieldType, nullptr, 9);
    AppendTextElement(document, *field, "fieldType", kinds.c_str());
    AppendTextElement(document, *field, "formName", Inline(dd.u.fieldDefn.schema).c_str());
  }
  return 0;
}

}  // namespace

extern "C" {

int CreateCharMenuItemNode(DOMDocument &document, DOMElement &element,
                           const QZCharMenuItemStruct *item) {
  return item != nullptr ? ItemAt(document, element, ElementDepth(element), *item) : 0;
}

// document and menu must not be null. A null for any other argument leaves out its part; for
// definition that is both the xsi:type attribute and the body.
int CreateMenuNode(DOMDocument *document, DOMElement *menu, char *name, QZULong32 *refreshCode,
                   QZCharMenuStruct *definition, char *owner, char *lastChanged,
                   QZTimestamp *modified, char *helpText, char *changeDiary,
                   QZPropList *properties, QZULong32 *version) {
  DOMDocument &d = *document;
  DOMElement &top = *menu;
  SetVersionAttribute(top, version);
  if (definition != nullptr) {
    // Every kind the readers know; a server-side menu has no document form.
    const char *kind = definition->menuType <= 0x7FFFFFFF
                           ? QZXMLHandlerUtils::GetEnumKeyword(
                                 ENUM_MENU_SETTING, static_cast<int>(definition->menuType),
                                 "characterMenu", "onFormConnect")
                           : nullptr;
    // Refusing here, before any child is made, also narrows the switch at the end: a menuType that
    // reaches its default has a keyword in the list.
    if (kind == nullptr) return QZ_MSG_XML_UNKNOWN_KEYWORD;
    SetAttribute(top, "xsi:type", kind);
  }
  // The head of a menu keeps its own order: properties before history.
  auto given = [](const char *text) { return text != nullptr && *text != '\0'; };
  if (given(name)) AppendTextElement(d, top, "menuName", name);
  if (given(owner)) AppendTextElement(d, top, "owner", owner);
  if (given(lastChanged)) AppendTextElement(d, top, "lastModifiedBy", lastChanged);
  // Only the date and the properties are passed on. The nulls make AppendObjectHead skip the rest,
  // and the empty tag goes unused because the name is null.
  int rc = AppendObjectHead(d, top, {"", nullptr, nullptr, nullptr, modified, nullptr, nullptr,
                                     properties});
  if (rc != 0) return rc;
  // The test is for null alone, so an empty diary, like an empty help text below, still gets its
  // element.
  if (changeDiary != nullptr) {
    DOMElement *history = AppendElement(d, top, "changeHistory");
    if ((rc = CreateChangeHistoryNode(d, *history, changeDiary)) != 0) return rc;
  }
  if (helpText != nullptr) AppendTextElement(d, top, "helpText", helpText);
  if (refreshCode != nullptr) {
    DOMElement *refresh = AppendElement(d, top, "menuRefresh");
    rc = MenuKeyword(d, *refresh, "refreshType", *refreshCode, "onFormConnect", "server");
    if (rc != 0) return rc;
  }
  if (definition == nullptr) return 0;
  switch (definition->menuType) {
    case 1: {
      DOMElement *items = AppendElement(d, top, "characterMenu");
      return ItemsAt(d, *items, ElementDepth(*items), definition->u.menuList);
    }
    case 2: return QueryMenu(d, top, definition->u.menuQuery);
    case 3: return FileMenu(d, top, definition->u.menuFile);
    case 4:
      SQLMenu(d, top, definition->u.menuSQL);
      return 0;
    default: return DataDictionaryMenu(d, top, definition->u.menuDD);
  }
}

}  // extern "C"
