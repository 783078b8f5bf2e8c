/*
 * The prompt readers of structure items, which name the definitions an
 * export or import works on, and the export format they fix for the rest
 * of the export command (gExportFormat: 1 definition text, 2 XML).
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

std::atomic<int> gExportFormat{1};

namespace {

/* The element lists a structure item's type selects, with the line that
 * introduces them. */
struct SelectionRow {
  uint32_t type;
  const char *line;
};
const SelectionRow kSelections[] = {
    {4, "   VUIs to select (supply VUI's DB name):\n"},
    {14, "   VUIs to select (supply VUI's DB name):\n"},
    {15, "   Fields to select (supply field name):\n"},
    {17, "   Image to select (supply image name):\n"},
    {18, "   VUIs to select (supply VUI's locale):\n"},
};

/* Bit 30 of an item's type marks it for the XML export format. */
const uint32_t kXmlItemBit = 1073741824u;

}  // namespace

void GetQZStructItemStruct(QZStructItemStruct *item) {
  item->type = GetUnsignedInt(
      "   Schema(full,defn,view,mail),Filter,ActLink,<7-obsolete>,CharMenu,\n"
      "   Escalation,Dist Map,Schema(min view),Container,Distributed Pool,\n"
      "   VUI,Field,Application,Image,VUI(locale based) (1-6,8-14,15,16,17,18): ",
      0);
  GetCharInto(item->type == 15 ? "   Schema name(on which fields to import): " : "   Structure name (): ", "",
              item->name, sizeof item->name);
  item->selectedElements.numItems = 0;
  item->selectedElements.nameList = nullptr;
  for (const SelectionRow &row : kSelections) {
    if (row.type != item->type) continue;
    DriverPutPrompt(row.line);
    GetQZNameList(&item->selectedElements, "   ");
    return;
  }
}

void GetQZStructItemList(QZStructItemList *list) {
  DriverPutPrompt("Struct Item List:\n");
  uint32_t format = 0;
  while (format != 1 && format != 2) format = GetUnsignedInt("   Format: QZ_DEF, XML (1,2) (1): ", 1);
  gExportFormat = static_cast<int>(format);
  list->numItems = GetUnsignedInt("   Number of structure items (0): ", 0);
  list->structItemList =
      list->numItems == 0 ? nullptr
                          : static_cast<QZStructItemStruct *>(AnswerCalloc(list->numItems, sizeof(QZStructItemStruct)));
  if (list->structItemList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    GetQZStructItemStruct(&list->structItemList[i]);
    if (format == 2) list->structItemList[i].type += kXmlItemBit;
  }
}
