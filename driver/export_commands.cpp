/*
 * The export and import commands: definitions exported into a local file
 * as definition text or XML (the file name's ending may override the
 * format asked), and a local file's text imported or un-imported.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "driver.h"

namespace {

/* The constant record of each export command. */
struct ExportCommand {
  bool toFile;
  char header[8];
  char resultName[24];
};

const ExportCommand kExport = {false, "EXPORT", "QZExport"};
const ExportCommand kExportToFile = {true, "EXPORTF", "QZExportToFile"};

void SetItemFlags(QZStructItemList *items, bool flip) {
  for (QZULong32 i = 0; items->structItemList != nullptr && i < items->numItems; ++i) {
    if (flip) {
      items->structItemList[i].type ^= XML_ITEM_FLAG;
    } else {
      items->structItemList[i].type |= XML_ITEM_FLAG;
    }
  }
}

/* Deletes a file the export wrote; a file the user kept elsewhere by the
 * same name is never at stake (the handler created or truncated it). */
void RemoveExportFile(const char *name) {
  if (remove(name) != 0) DriverPrintWarning("   ***  Could not remove %s\n", name);
}

int APIQZExport1(const ExportCommand &ctl) {
  DriverPrintHeader(ctl.header);
  QZStructItemList items = {0, nullptr};
  GetQZStructItemList(&items);
  int format = gExportFormat.load();
  char displayTag[QZ_MAX_NAME_SIZE + 1] = "";
  QZULong32 vuiType = 0;
  for (QZULong32 i = 0; items.structItemList != nullptr && i < items.numItems; ++i) {
    QZULong32 type = items.structItemList[i].type;
    if (type == 3 || type == 103) {
      GetCharInto("Display Tag: ", "", displayTag, sizeof displayTag);
      vuiType = GetUnsignedInt("VUI-Type (0): ", 0);
      break;
    }
  }
  QZWorkflowLockStruct lock;
  memset(&lock, 0, sizeof lock);
  GetQZWorkflowLockStruct(&lock);
  char fileName[kExportNameSize];
  GetCharInto("Filename for exported data: ", "", fileName, kExportNameSize - 4);
  FILE *file = nullptr;
  if (fileName[0] != '\0' && ApplyExportEnding(fileName, sizeof fileName, format, &items)) {
    file = CreatePrivateFile(fileName);
  }
  if (file == nullptr) {
    DriverPrintError("\n   ***  File open failure: %s\n", fileName);
    FreeQZStructItemList(&items, QZ_FALSE);
    memset(&lock, 0, sizeof lock);
    return 2;
  }
  char *buffer = nullptr;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
             : ctl.toFile    ? QZExportToFile(GetControlStructPtr(), &items, displayTag, vuiType, &lock, file, &status)
                             : QZExport(GetControlStructPtr(), &items, displayTag, vuiType, &lock, &buffer, &status);
  EndAPICall(&status);
  memset(&lock, 0, sizeof lock);
  bool writeFailed = false;
  if (!ctl.toFile && Succeeded(code) && buffer != nullptr) {
    size_t length = strlen(buffer);
    writeFailed = length > 0 && fwrite(buffer, 1, length, file) != length;
  }
  PrintCallResult(ctl.resultName, code);
  writeFailed = fclose(file) != 0 || writeFailed;
  if (writeFailed && Succeeded(code)) DriverPrintError("\n   ***  Error writing exported data to %s\n", fileName);
  code = FinishStatus(&status, code);
  if (!Succeeded(code)) RemoveExportFile(fileName);
  free(buffer);
  FreeQZStructItemList(&items, QZ_FALSE);
  return code;
}

/* "imp" and "unimp": the file's text read whole and sent. */
int ImportCommand(bool import) {
  DriverPrintHeader(import ? "IMPORT" : "UNIMPORT");
  QZStructItemList items = {0, nullptr};
  GetQZStructItemList(&items);
  char name[kLineSize];
  GetCharInto(import ? "Filename containing import data: " : "Filename containing the unimport data: ", "", name,
              sizeof name);
  QZULong32 option = GetUnsignedInt(import ? "The import option : (0) " : "The unimport option : (0) ", 0);
  char *text = nullptr;
  size_t size = 0;
  int rc = name[0] != '\0' ? ReadWholeFile(name, &text, &size) : 1;
  if (rc != 0) {
    if (rc == 1) {
      DriverPrintError("\n   ***  File open failure: %s\n", name);
    } else {
      DriverPrintError(import ? "**** malloc failure for import operation ****\n"
                              : "**** malloc failure for unimport operation ****\n");
    }
    FreeQZStructItemList(&items, QZ_FALSE);
    return 2;
  }
  int code = RunAPICall(import ? "QZImport" : "QZUnImport", [&](QZStatusList *status) {
    return import ? QZImport(GetControlStructPtr(), &items, text, option, status)
                  : QZUnImport(GetControlStructPtr(), &items, text, option, status);
  });
  free(text);
  FreeQZStructItemList(&items, QZ_FALSE);
  return code;
}

}  // namespace

bool ApplyExportEnding(char *name, size_t size, int format, QZStructItemList *items) {
  size_t length = strlen(name);
  const char *ending = length > 4 ? name + length - 4 : nullptr;
  bool isDef = ending != nullptr && strcasecmp(ending, ".def") == 0;
  bool isXml = ending != nullptr && strcasecmp(ending, ".xml") == 0;
  if (!isDef && !isXml) {
    if (length + 4 >= size) return false;
    strcat(name, format == 1 ? ".def" : ".xml");
  } else if (isDef && format == 2) {
    SetItemFlags(items, true);
  } else if (isXml && format == 1) {
    SetItemFlags(items, false);
  }
  return true;
}

int APIQZExport() { return APIQZExport1(kExport); }

int APIQZExportToFile() { return APIQZExport1(kExportToFile); }

int APIQZImport() { return ImportCommand(true); }

int APIQZUnImport() { return ImportCommand(false); }
