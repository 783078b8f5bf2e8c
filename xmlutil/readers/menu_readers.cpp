/*
 * The character menu reader ("menu") and its item reader
 * ("characterMenu"), which builds the tree of items and submenus.
 *
 * Every text element of a menu kind is converted from its own text: a
 * menu or an item without an optional element never takes the text of
 * the menu or item read before it.
 */
#include "core/local_text.h"
#include "core/tag_hash.h"
#include "readers/object_kinds.h"
#include "readers/qualifier_readers.h"
#include "readers/top_reader.h"

#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

using qz::xml::TextRow;

namespace {

/* One item while the tree is read. */
struct QZXMLMenuCharList {
  QZNameType label;
  int itemType;       // 0 nothing read yet, 1 value, 2 submenu
  void *valueOrChild;  // type 1: the owned value; type 2: the first nested node
  QZXMLMenuCharList *parent;
  QZXMLMenuCharList *next;
};

/* Frees a chain, its values and nested chains (the nesting is bounded by
 * the reader). */
void FreeQZXMLMenuCharList(QZXMLMenuCharList *node) {
  while (node != nullptr) {
    QZXMLMenuCharList *next = node->next;
    if (node->itemType == 1) std::free(node->valueOrChild);
    if (node->itemType == 2) FreeQZXMLMenuCharList(static_cast<QZXMLMenuCharList *>(node->valueOrChild));
    std::free(node);
    node = next;
  }
}

/* Items nest at most as deep as the writer writes them. */
constexpr int kDeepestItem = QZXML_MAX_ELEMENT_RECUSION;

class QZXMLMenuCharHandler : public QZXMLPartReader {
 public:
  explicit QZXMLMenuCharHandler(QZXMLHandlerInfo *info) : QZXMLPartReader(info) {}
  ~QZXMLMenuCharHandler() override { CleanReferences(); }

  void Init(QZCharMenuStruct *menu) {
    currentTag = 0;
    CleanReferences();
    std::memset(menu, 0, sizeof(*menu));
    target = menu;
    itemOpen = false;
    firstItem = true;
    depth = 0;
  }
  void CleanReferences() override {
    FreeQZXMLMenuCharList(head);
    head = nullptr;
    current = nullptr;
  }

  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    switch (tag) {
      case QZTAG_characterMenu: break;
      case QZTAG_menuItems:
        // An open item becomes a submenu, with or without items.
        if (itemOpen) {
          if (current->itemType == 1) Refuse();  // a value item holds no list
          current->itemType = 2;
        }
        break;
      case QZTAG_menuItem: MakeNode(); break;
      case QZTAG_itemLabel: labelText.Empty(); RequireOpenItem(); break;
      case QZTAG_itemValue:
        valueText.Empty();
        RequireOpenItem();
        // A submenu item keeps its nested list; it takes no value.
        if (current->itemType == 2) Refuse();
        break;
      default: Refuse();
    }
  }

  void EndElement(int tag) override {
    switch (tag) {
      case QZTAG_characterMenu:
        GenCharMenuList(target, head);
        CleanReferences();
        break;
      case QZTAG_menuItems:
        // A list that received items returns to the item owning it, which
        // is still open; an empty list leaves the current item where it is.
        if (!itemOpen && current != nullptr) {
          current = current->parent;
          itemOpen = current != nullptr;
        }
        break;
      case QZTAG_menuItem:
        itemOpen = false;
        --depth;
        break;
      case QZTAG_itemLabel: qz::xml::ReadName(current->label, sizeof(current->label), labelText); break;
      case QZTAG_itemValue:
        std::free(current->itemType == 1 ? current->valueOrChild : nullptr);
        current->valueOrChild = nullptr;
        current->valueOrChild = qz::xml::ReadOwnedText(valueText);
        current->itemType = 1;
        break;
      default: Refuse();
    }
    currentTag = 0;
  }

 protected:
  bool IsOwnElement(int tag) const override { return tag == QZTAG_characterMenu; }
  QZGNString *TextSlot(int tag) override {
    return tag == QZTAG_itemLabel ? &labelText : tag == QZTAG_itemValue ? &valueText : nullptr;
  }
  bool IgnoresText(int tag) const override {
    return tag == QZTAG_characterMenu || tag == QZTAG_menuItems || tag == QZTAG_menuItem;
  }

 private:
  void RequireOpenItem() const {
    if (current == nullptr || !itemOpen) Refuse();
  }

  void MakeNode() {
    if (++depth > kDeepestItem) Refuse();
    if (!firstItem && current == nullptr) Refuse();  // after the top-level list ended
    if (itemOpen && current->itemType == 1) Refuse();  // a value item holds no list
    auto *node = static_cast<QZXMLMenuCharList *>(std::calloc(1, sizeof(QZXMLMenuCharList)));
    if (node == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    if (firstItem) {
      head = node;
      firstItem = false;
    } else if (itemOpen) {
      // The first item of the open item's list (or the next one, when the
      // item has a second list).
      auto **link = reinterpret_cast<QZXMLMenuCharList **>(&current->valueOrChild);
      while (*link != nullptr) link = &(*link)->next;
      *link = node;
      current->itemType = 2;
      node->parent = current;
    } else {
      node->parent = current->parent;
      current->next = node;
    }
    current = node;
    itemOpen = true;
  }

  /* Builds the list menu of a chain; nested chains become child menus. */
  void GenCharMenuList(QZCharMenuStruct *menu, QZXMLMenuCharList *list) {
    menu->menuType = 1;
    size_t count = 0;
    for (QZXMLMenuCharList *node = list; node != nullptr; node = node->next) ++count;
    if (count == 0) return;
    auto *items = static_cast<QZCharMenuItemStruct *>(std::calloc(count, sizeof(QZCharMenuItemStruct)));
    if (items == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    menu->u.menuList.charMenuList = items;
    menu->u.menuList.numItems = static_cast<QZULong32>(count);
    size_t i = 0;
    for (QZXMLMenuCharList *node = list; node != nullptr; node = node->next, ++i) {
      QZCharMenuItemStruct &item = items[i];
      std::memcpy(item.menuLabel, node->label, sizeof(item.menuLabel));
      if (node->itemType == 1) {
        item.menuType = 1;
        item.u.menuValue = static_cast<char *>(node->valueOrChild);
        node->valueOrChild = nullptr;
        node->itemType = 0;
        continue;
      }
      // An item that got neither a value nor a list keeps type 0 and holds
      // nothing (a type 0 item that held a menu would never be released).
      item.menuType = static_cast<QZULong32>(node->itemType);
      if (item.menuType != 2) continue;
      item.u.childMenu = static_cast<QZCharMenuStruct *>(std::calloc(1, sizeof(QZCharMenuStruct)));
      if (item.u.childMenu == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      GenCharMenuList(item.u.childMenu, static_cast<QZXMLMenuCharList *>(node->valueOrChild));
    }
  }

  QZCharMenuStruct *target = nullptr;
  bool itemOpen = false;
  bool firstItem = true;
  int depth = 0;
  QZXMLMenuCharList *head = nullptr;
  QZXMLMenuCharList *current = nullptr;
  QZGNString labelText{QZGN_BLOCK_SMALL};
  QZGNString valueText{QZGN_BLOCK_SMALL};
};

using R = QZXMLObjectRecord;
const TextRow kMenuRows[] = {
    QZ_TEXT_ROW(menuName, kName, R, menu.name),
    QZ_TEXT_ROW(owner, kName, R, menu.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, menu.lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, menu.timestamp),
    QZ_TEXT_ROW(helpText, kText, R, menu.helpText),
    QZ_KEYWORD_ROW(refreshType, ENUM_MENU_SETTING, R, menu.refreshCode),
};
constexpr size_t kMenuRowCount = sizeof(kMenuRows) / sizeof(kMenuRows[0]);
static_assert(kMenuRowCount == 6, "six general text elements of a menu");

#define QZ_MENU_ROW(tag, conv, member) QZ_TEXT_ROW(tag, conv, R, menu.menu.u.member)
#define QZ_MENU_KEYWORD(tag, kind, member) QZ_KEYWORD_ROW(tag, kind, R, menu.menu.u.member)

const TextRow kQueryRows[] = {
    QZ_MENU_ROW(serverName, kServerName, menuQuery.server),
    QZ_MENU_ROW(formName, kName, menuQuery.schema),
    QZ_MENU_ROW(menuLabelFieldIDLv1, kWord, menuQuery.labelField[0]),
    QZ_MENU_ROW(menuLabelFieldIDLv2, kWord, menuQuery.labelField[1]),
    QZ_MENU_ROW(menuLabelFieldIDLv3, kWord, menuQuery.labelField[2]),
    QZ_MENU_ROW(menuLabelFieldIDLv4, kWord, menuQuery.labelField[3]),
    QZ_MENU_ROW(menuLabelFieldIDLv5, kWord, menuQuery.labelField[4]),
    QZ_MENU_ROW(menuValueFieldID, kWord, menuQuery.valueField),
    QZ_MENU_ROW(sortOnLabel, kNone, menuQuery.sortOnLabel),  // a one-byte flag
    QZ_MENU_ROW(sampleServer, kServerName, menuQuery.sampleServer),
    QZ_MENU_ROW(sampleForm, kName, menuQuery.sampleSchema),
};
const TextRow kFileRows[] = {
    QZ_MENU_ROW(fileName, kText, menuFile.filename),
};
const TextRow kSQLRows[] = {
    QZ_MENU_ROW(serverName, kServerName, menuSQL.server),
    QZ_MENU_ROW(menuLabelDBColumnIndexLv1, kInt, menuSQL.labelIndex[0]),
    QZ_MENU_ROW(menuLabelDBColumnIndexLv2, kInt, menuSQL.labelIndex[1]),
    QZ_MENU_ROW(menuLabelDBColumnIndexLv3, kInt, menuSQL.labelIndex[2]),
    QZ_MENU_ROW(menuLabelDBColumnIndexLv4, kInt, menuSQL.labelIndex[3]),
    QZ_MENU_ROW(menuLabelDBColumnIndexLv5, kInt, menuSQL.labelIndex[4]),
    QZ_MENU_ROW(menuValueDBColIndex, kInt, menuSQL.valueIndex),
    QZ_MENU_ROW(sqlCommand, kText, menuSQL.sqlCommand),
};
const TextRow kDDRows[] = {
    QZ_MENU_ROW(serverName, kServerName, menuDD.server),
    QZ_MENU_KEYWORD(nameType, ENUM_MENU_SETTING, menuDD.nameType),
    QZ_MENU_KEYWORD(valueFormat, ENUM_DD_VALUE_FORMAT, menuDD.valueFormat),
    QZ_MENU_KEYWORD(formType, ENUM_DD_FORM_TYPE, menuDD.u.formDefn.schemaType),
    QZ_MENU_ROW(includeHidden, kNone, menuDD.u.formDefn.includeHidden),  // a one-byte flag
    QZ_MENU_ROW(fieldType, kNone, menuDD.u.fieldDefn.fieldType),         // a word list
    QZ_MENU_ROW(formName, kName, menuDD.u.fieldDefn.schema),
};
static_assert(sizeof(kQueryRows) / sizeof(TextRow) == 11, "eleven query menu elements");
static_assert(sizeof(kSQLRows) / sizeof(TextRow) == 8, "eight SQL menu elements");
static_assert(sizeof(kDDRows) / sizeof(TextRow) == 7, "seven data-dictionary menu elements");

#undef QZ_MENU_ROW
#undef QZ_MENU_KEYWORD

struct MenuKind {
  QZULong32 menuType;
  const TextRow *rows;
  size_t count;
};
const MenuKind kMenuKinds[] = {
    {2, kQueryRows, sizeof(kQueryRows) / sizeof(TextRow)},
    {3, kFileRows, sizeof(kFileRows) / sizeof(TextRow)},
    {4, kSQLRows, sizeof(kSQLRows) / sizeof(TextRow)},
    {6, kDDRows, sizeof(kDDRows) / sizeof(TextRow)},
};

class QZXMLMenuHandler : public QZXMLTopLevelReader {
 public:
  explicit QZXMLMenuHandler(QZXMLHandlerInfo *info)
      : QZXMLTopLevelReader(info, QZXML_KIND_MENU, QZTAG_menu, kMenuRows, kMenuRowCount, 0,
                            static_cast<long>(offsetof(R, menu.docVersion))),
        properties(info),
        history(info),
        items(info),
        qualifier(info) {
    for (const MenuKind &kind : kMenuKinds) {
      kindSlots.push_back(std::make_unique<qz::xml::TextTable>(kind.rows, kind.count));
    }
  }

  void StartElement(int tag, const Attributes *attributes) override {
    if (Skipped()) return;
    if (tag == QZTAG_menu) {
      QZXMLTopLevelReader::StartElement(tag, attributes);
      for (auto &slots : kindSlots) slots->EmptyAll();
      TakeMenuType(attributes);
      return;
    }
    if (tag == QZTAG_formItem || tag == QZTAG_fieldItem) {
      if (target->menu.menu.menuType != 6) ThrowUnexpectedElement();
      currentTag = tag;
      target->menu.menu.u.menuDD.structType = tag == QZTAG_formItem ? 1 : 2;
      return;
    }
    int row = -1;
    qz::xml::TextTable *slots = KindSlots(tag, &row);
    if (slots == nullptr) {
      QZXMLTopLevelReader::StartElement(tag, attributes);
      return;
    }
    currentTag = tag;
    slots->Slot(row).Empty();
    if (tag == QZTAG_fileName) TakeFileLocation(attributes);
  }

  // Its own Characters decides on every text.
  bool DropsTextOf(int) override { return false; }

  void Characters(char *text, unsigned int count) override {
    if (Skipped() || currentTag == 0) return;
    int row = -1;
    if (qz::xml::TextTable *slots = KindSlots(currentTag, &row)) {
      slots->Slot(row) += text;
    } else if (!TakesOther(currentTag)) {
      QZXMLTopLevelReader::Characters(text, count);
    }
  }

  void EndElement(int tag) override {
    if (Skipped()) return;
    int row = -1;
    qz::xml::TextTable *slots = KindSlots(tag, &row);
    if (slots == nullptr) {
      QZXMLTopLevelReader::EndElement(tag);
      return;
    }
    QZCharMenuStruct &menu = target->menu.menu;
    const char *text = slots->Slot(row);
    switch (tag) {
      case QZTAG_sortOnLabel:
        menu.u.menuQuery.sortOnLabel =
            static_cast<QZBoolean>(GetEnumValue(ENUM_BOOLEAN, const_cast<char *>(text), Where()));
        break;
      case QZTAG_includeHidden:
        menu.u.menuDD.u.formDefn.includeHidden =
            static_cast<QZBoolean>(GetEnumValue(ENUM_BOOLEAN, const_cast<char *>(text), Where()));
        break;
      case QZTAG_fieldType:
        menu.u.menuDD.u.fieldDefn.fieldType =
            static_cast<QZULong32>(GetEnumMask(ENUM_DD_FIELD_TYPE, text, Where()));
        break;
      default: slots->Store(row, target, Where());
    }
    currentTag = 0;
  }

 protected:
  bool TakesOther(int tag) const override {
    return tag == QZTAG_menuRefresh || tag == QZTAG_formItem || tag == QZTAG_fieldItem;
  }
  void EndOther(int tag) override {
    if (!TakesOther(tag)) ThrowUnexpectedElement();
  }

  bool StartChild(int tag) override {
    QZXMLMenu &m = target->menu;
    switch (tag) {
      case QZTAG_changeHistory:
        history.Init(&m.changeDiary);
        StartReader(&history);
        return true;
      case QZTAG_objectProperties:
        FreeQZPropList(&m.objPropList, 0);
        properties.Init(&m.objPropList);
        StartReader(&properties);
        return true;
      case QZTAG_characterMenu:
        // Items replace whatever kind the menu had: a list menu.
        FreeQZCharMenuStruct(&m.menu, 0);
        items.Init(&m.menu);
        StartReader(&items);
        return true;
      case QZTAG_qualifier:
        // The qualification of a query menu; elsewhere it would stand in
        // another kind's members.
        if (m.menu.menuType != 2) ThrowUnexpectedElement();
        FreeQZQualifierStruct(&m.menu.u.menuQuery.qualifier, 0);
        qualifier.Init(&m.menu.u.menuQuery.qualifier);
        StartReader(&qualifier);
        return true;
      default: return false;
    }
  }

 private:
  /* The slots of `tag` in the table of the menu's kind (row in *row), or
   * null when it is no element of a kind. An element of another kind, or
   * any kind element in a menu of no kind, is refused. */
  qz::xml::TextTable *KindSlots(int tag, int *row) {
    bool anyKind = false;
    for (size_t k = 0; k < sizeof(kMenuKinds) / sizeof(kMenuKinds[0]); ++k) {
      int found = kindSlots[k]->Find(tag);
      if (found < 0) continue;
      anyKind = true;
      if (kMenuKinds[k].menuType == target->menu.menu.menuType) {
        *row = found;
        return kindSlots[k].get();
      }
    }
    if (anyKind) ThrowUnexpectedElement();
    return nullptr;
  }

  void TakeMenuType(const Attributes *attributes) {
    if (attributes == nullptr) return;
    const XMLCh *value = attributes->getValue(u"xsi:type");
    if (value == nullptr) return;
    char *text = qz::xml::Transcode(value);
    try {
      target->menu.menu.menuType = static_cast<QZULong32>(GetEnumValue(ENUM_MENU_SETTING, text, Where()));
    } catch (...) {
      XMLString::release(&text);
      throw;
    }
    XMLString::release(&text);
  }

  void TakeFileLocation(const Attributes *attributes) {
    for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
      char *name = qz::xml::Transcode(attributes->getQName(i));
      bool known = gTagHash.Get(name) == QZTAG_fileLocation;
      XMLString::release(&name);
      if (!known) {
        char *refused = qz::xml::Transcode(attributes->getQName(i));
        QZXMLException error(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, refused, Where());
        XMLString::release(&refused);
        throw error;
      }
      char *text = qz::xml::Transcode(attributes->getValue(i));
      try {
        target->menu.menu.u.menuFile.fileLocation =
            static_cast<QZULong32>(GetEnumValue(ENUM_MENU_SETTING, text, Where()));
      } catch (...) {
        XMLString::release(&text);
        throw;
      }
      XMLString::release(&text);
    }
  }

  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
  QZXMLMenuCharHandler items;
  QZXMLQualHandler qualifier;
  std::vector<std::unique_ptr<qz::xml::TextTable>> kindSlots;
};

}  // namespace

QZXMLObjectReader *MakeMenuReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLMenuHandler(info);
}
