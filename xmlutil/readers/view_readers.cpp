/*
 * The view set reader ("vui") and the view list reader ("views") of view
 * sets and forms, with the selection of views a request names.
 */
#include "readers/field_readers.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"
#include "readers/view_readers.h"

using qz::xml::TextRow;

namespace {

const TextRow kViewRows[] = {
    QZ_TEXT_ROW(viewID, kUInt, QZVuiInfoStruct, vuiId),
    QZ_TEXT_ROW(viewName, kName, QZVuiInfoStruct, vuiName),
    QZ_TEXT_ROW(owner, kName, QZVuiInfoStruct, owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, QZVuiInfoStruct, lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, QZVuiInfoStruct, timestamp),
    QZ_TEXT_ROW(helpText, kText, QZVuiInfoStruct, helpText),
    QZ_TEXT_ROW(locale, kLocale, QZVuiInfoStruct, locale),
    QZ_KEYWORD_ROW(vuiType, ENUM_VUI_TYPE, QZVuiInfoStruct, vuiType),
};
constexpr size_t kViewRowCount = sizeof(kViewRows) / sizeof(kViewRows[0]);
static_assert(kViewRowCount == 8, "eight view slots");

}  // namespace

QZXMLViewListHandler::QZXMLViewListHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), properties(info), history(info), slots(kViewRows, kViewRowCount) {}

void QZXMLViewListHandler::Init(QZVuiInfoList *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLViewListHandler::CleanReferences() {
  chain.Clear([](QZVuiInfoStruct *view) { FreeQZVuiInfoStruct(view, 0); });
  current = nullptr;
}

QZGNString *QZXMLViewListHandler::TextSlot(int tag) { return slots.SlotOf(tag); }

bool QZXMLViewListHandler::IgnoresText(int tag) const {
  return tag == QZTAG_views || tag == QZTAG_view;
}

void QZXMLViewListHandler::PreProcess(int tag) {
  if (tag != QZTAG_properties && tag != QZTAG_changeHistory) return;
  // Parts of a view stand inside one: never written through a missing view.
  if (current == nullptr) ThrowUnexpectedElement();
  if (tag == QZTAG_properties) {
    FreeQZPropList(&current->dPropList, 0);
    properties.Init(&current->dPropList);
    handlerStack->Push(&properties);
  } else {
    history.Init(&current->changeDiary);
    handlerStack->Push(&history);
  }
}

void QZXMLViewListHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_view) {
    current = chain.Append();
    slots.EmptyAll();
  } else if (tag != QZTAG_views && (slots.Find(tag) < 0 || current == nullptr)) {
    Refuse();
  }
}

void QZXMLViewListHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  if (row >= 0) {
    slots.Store(row, current, Where());
  } else if (tag == QZTAG_views) {
    target->vuiInfoList = chain.Move(&target->numItems);
    CleanReferences();
  } else if (tag == QZTAG_view) {
    current = nullptr;
  } else {
    Refuse();
  }
  currentTag = 0;
}

// ---- the view set ----

namespace {

using R = QZXMLObjectRecord;
const TextRow kVUIRows[] = {
    QZ_TEXT_ROW(formName, kName, R, vui.formName),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, vui.timestamp),
};

/* The selected elements of the request for this view set, or null. */
const QZNameList *SelectedViews(const QZStructItemList *requested, const char *formName) {
  if (requested == nullptr) return nullptr;
  for (QZULong32 i = 0; i < requested->numItems; ++i) {
    const QZStructItemStruct &item = requested->structItemList[i];
    if (item.type == QZXML_KIND_VUI && std::strcmp(item.name, formName) == 0) {
      return &item.selectedElements;
    }
  }
  return nullptr;
}

bool Selected(const QZNameList &selection, const char *name) {
  for (QZULong32 i = 0; i < selection.numItems; ++i) {
    if (std::strncmp(selection.nameList[i], name, sizeof(QZNameType)) == 0) return true;
  }
  return false;
}

/* Removes item `i` of an array of `count`, moving the rest down. */
template <typename T>
void RemoveAt(T *items, QZULong32 *count, QZULong32 i) {
  std::memmove(&items[i], &items[i + 1], (*count - i - 1) * sizeof(T));
  --*count;
  std::memset(&items[*count], 0, sizeof(T));
}

class QZXMLVUIHandler : public QZXMLTopLevelReader {
 public:
  explicit QZXMLVUIHandler(QZXMLHandlerInfo *info)
      : QZXMLTopLevelReader(info, QZXML_KIND_VUI, QZTAG_vui, kVUIRows, 2, 0,
                            static_cast<long>(offsetof(R, vui.docVersion))),
        views(info),
        fields(info) {}

  void EndElement(int tag) override {
    QZXMLTopLevelReader::EndElement(tag);
    if (tag == QZTAG_vui && !Skipped()) ProcessVUIFieldList();
  }

 protected:
  bool StartChild(int tag) override {
    QZXMLVUI &vui = target->vui;
    if (tag == QZTAG_views) {
      FreeQZVuiInfoList(&vui.vuiList, 0);
      views.Init(&vui.vuiList);
      StartReader(&views);
    } else if (tag == QZTAG_fields) {
      FreeQZFieldInfoList(&vui.fieldList, 0);
      fields.Init(&vui.fieldList);
      StartReader(&fields);
    } else {
      return false;
    }
    return true;
  }

 private:
  void ProcessVUIFieldList() {
    QZXMLVUI &vui = target->vui;
    const QZNameList *selection = SelectedViews(*requestedObjects, vui.formName);
    if (selection == nullptr || selection->numItems == 0 || selection->nameList == nullptr) return;
    QZVuiInfoList &list = vui.vuiList;
    for (QZULong32 i = 0; i < list.numItems;) {
      if (Selected(*selection, list.vuiInfoList[i].vuiName)) {
        ++i;
        continue;
      }
      FreeQZVuiInfoStruct(&list.vuiInfoList[i], 0);
      RemoveAt(list.vuiInfoList, &list.numItems, i);
    }
    if (list.numItems == 0) {
      std::free(list.vuiInfoList);
      list.vuiInfoList = nullptr;
    }
    auto kept = [&list](QZInternalId id) {
      for (QZULong32 k = 0; k < list.numItems; ++k) {
        if (list.vuiInfoList[k].vuiId == id) return true;
      }
      return false;
    };
    QZFieldInfoList &fieldList = vui.fieldList;
    for (QZULong32 f = 0; f < fieldList.numItems;) {
      QZDisplayInstanceList &display = fieldList.fieldInfoList[f].dInstanceList;
      for (QZULong32 d = 0; d < display.numItems;) {
        if (kept(display.dInstanceList[d].vui)) {
          ++d;
          continue;
        }
        FreeQZPropList(&display.dInstanceList[d].props, 0);
        RemoveAt(display.dInstanceList, &display.numItems, d);
      }
      if (display.numItems == 0) {
        FreeQZFieldInfoStruct(&fieldList.fieldInfoList[f], 0);
        RemoveAt(fieldList.fieldInfoList, &fieldList.numItems, f);
        continue;
      }
      ++f;
    }
    if (fieldList.numItems == 0) {
      std::free(fieldList.fieldInfoList);
      fieldList.fieldInfoList = nullptr;
    }
  }

  QZXMLViewListHandler views;
  QZXMLFieldListHandler fields;
};

}  // namespace

QZXMLObjectReader *MakeVUIReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLVUIHandler(info);
}
