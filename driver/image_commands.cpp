/*
 * The image commands: images listed, read into a file, read several at a
 * time into one file each in a directory, changed, created from a file or
 * typed bytes, and deleted. The file names of several images are built
 * from names the server returns: a name or type that could leave the
 * chosen directory, or a path that does not fit, is refused.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

namespace {

enum { kImageTypeSize = 32, kLongTextSize = 1024, kDirectorySize = 256, kImagePathSize = 512 };

/* Writes `count` bytes in one write; false when the write fails. */
bool WriteImage(FILE *file, const QZImageDataStruct *content) {
  if (content->numItems == 0 || content->bytes == nullptr) return true;
  return fwrite(content->bytes, 1, content->numItems, file) == content->numItems;
}

/* Saves the image at `i` of a get-several answer under the directory. */
void SaveImageAt(const char *directory, const char *name, const char *type, const QZImageDataStruct *content) {
  char path[kImagePathSize];
  if (!BuildImagePath(directory, name, type, path, sizeof path)) {
    DriverPrintError("\n   ***  Image file name refused (%s/%s.%s)\n", directory, name, type != nullptr ? type : "");
    return;
  }
  FILE *file = CreatePrivateFile(path);
  if (file == nullptr) {
    DriverPrintError("\n   ***  File open failure (%s)", path);
    return;
  }
  bool written = WriteImage(file, content);
  written = fclose(file) == 0 && written;
  if (written) {
    DriverPrintResult("Image \"%s\" saved to %s\n", name, path);
  } else {
    DriverPrintError("\nError saving image to file %s\n", path);
  }
}

/* The contents of "ci" and "si"; false (message printed) when they are
 * missing or empty. */
bool AskImageData(QZImageDataStruct *content) {
  content->numItems = 0;
  content->bytes = nullptr;
  uint32_t count = 0;
  unsigned char *bytes = nullptr;
  GetQZImageData(&count, &bytes);
  if (count == 0 || bytes == nullptr) {
    free(bytes);
    DriverPrintError("A valid image is required");
    return false;
  }
  content->numItems = count;
  content->bytes = bytes;
  return true;
}

}  // namespace

bool SafeServerName(const char *name) {
  return name != nullptr && name[0] != '\0' && strchr(name, '/') == nullptr && strstr(name, "..") == nullptr;
}

bool BuildImagePath(const char *directory, const char *name, const char *type, char *path, size_t size) {
  if (!SafeServerName(name) || type == nullptr || (type[0] != '\0' && !SafeServerName(type))) return false;
  int n = snprintf(path, size, "%s/%s.%s", directory, name, type);
  return n >= 0 && static_cast<size_t>(n) < size;
}

int APIQZGetListImage() {
  DriverPrintHeader("GETLIST IMAGE");
  QZNameList forms = {0, nullptr};
  if (GetQZBoolean("Search all schemas for associated images? (T): ", QZ_TRUE) == 0) {
    DriverPutPrompt("Get schemas by name:\n");
    GetQZNameList(&forms, "");
  }
  QZTimestamp changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  char type[kImageTypeSize];
  GetCharInto("Get specific image type (\"jpg\", \"bmp\", etc.) (\"\"): ", "", type, sizeof type);
  QZNameList images = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListImage(GetControlStructPtr(), &forms, changedSince, type, &images, status);
  };
  int code = RunAPICall("QZGetListImage", call, [&] { PrintQZNameList("Image list: ", "   ", &images); });
  FreeQZNameList(&forms, QZ_FALSE);
  FreeQZNameList(&images, QZ_FALSE);
  return code;
}

int APIQZGetImage() {
  DriverPrintHeader("GET IMAGE");
  QZNameType name;
  GetCharInto("Name of image: ", "", name, sizeof name);
  if (name[0] == '\0') {
    DriverPrintError("An image name is required");
    return 2;
  }
  char fileName[kImagePathSize];
  FILE *file = nullptr;
  while (file == nullptr) {
    GetCharInto("Filename to hold returned image: ", "", fileName, sizeof fileName);
    if (fileName[0] != '\0') file = CreatePrivateFile(fileName);
    if (file != nullptr) break;
    DriverPrintError("   ***  File open failure\n");
    if (GetQZBoolean("Reenter filename? (F): ", QZ_FALSE) == 0) {
      DriverPrintError("A valid filename is required");
      return 2;
    }
  }
  QZImageDataStruct content = {0, nullptr};
  char *type = nullptr, *checksum = nullptr, *description = nullptr, *helpText = nullptr, *diary = nullptr;
  QZAccessNameType owner = "", lastChanged = "";
  QZTimestamp timestamp = 0;
  QZPropList props = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZGetImage(GetControlStructPtr(), name, &content, &type, &timestamp, &checksum,
                                          &description, &helpText, owner, lastChanged, &diary, &props, &status);
  EndAPICall(&status);
  bool written = true;
  if (Succeeded(code)) written = WriteImage(file, &content);
  written = fclose(file) == 0 && written;
  if (!written) DriverPrintError("Error saving image to file %s\n", fileName);
  PrintCallResult("QZGetImage", code);
  if (Succeeded(code)) {
    PrintQZTimestamp("Last update:", timestamp);
    PrintChar("Filename: ", fileName);
    PrintChar("Description: ", description);
    PrintChar("Type: ", type);
    PrintChar("CheckSum: ", checksum);
    PrintInt("Size: ", static_cast<int32_t>(content.numItems));
    PrintChar("Help text: ", helpText);
    PrintChar("Owner: ", owner);
    PrintChar("Last changed: ", lastChanged);
    APIPrintDiary("Change Diary: ", diary);
    PrintQZObjectPropList("", "", &props);
    DriverPrintHeader("");
  }
  code = FinishStatus(&status, code);
  free(type);
  free(checksum);
  free(description);
  free(helpText);
  free(diary);
  FreeQZPropList(&props, QZ_FALSE);
  FreeQZImageDataStruct(&content, QZ_FALSE);
  return code;
}

int APIQZGetMultipleImages() {
  DriverPrintHeader("GET MULTIPLE IMAGES");
  QZTimestamp changedSince = GetQZTimestamp("Get all changed since (0): ", 0);
  OutputList<QZNameList, FreeQZNameList> names;
  DriverPutPrompt("Get images by name:\n");
  GetQZNameList(names, "");
  DriverPrintHeader("Images are returned in files based on image name and type");
  char directory[kDirectorySize];
  GetCharInto("Directory to place resulting images: ", "", directory, sizeof directory);
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZNameList, FreeQZNameList> found;
  OutputList<QZTextStringList, FreeQZTextStringList> types, descriptions, helpTexts, diaries, checksums;
  OutputList<QZTimestampList, FreeQZTimestampList> timestamps;
  OutputList<QZAccessNameList, FreeQZAccessNameList> owners, changers;
  OutputList<QZPropListList, FreeQZPropListList> props;
  OutputList<QZImageDataList, FreeQZImageDataList> contents;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleImages(GetControlStructPtr(), changedSince, names, exists, found, types, timestamps,
                               descriptions, helpTexts, owners, changers, diaries, props, checksums, contents, status);
  };
  auto contentAt = [&](QZULong32 i) -> const QZImageDataStruct * {
    static const QZImageDataStruct kNone = {0, nullptr};
    return contents.At(i) != nullptr ? contents.At(i) : &kNone;
  };
  return RunAPICall("QZGetMultipleImages", call, [&] {
    if (names.At(0) != nullptr) {
      PrintChar("Exist list:", nullptr);
      for (QZULong32 i = 0; names.At(i) != nullptr; ++i) {
        DriverPrintResult("   Image : %s\n", *names.At(i));
        PrintQZBoolean("   exists: ", exists.At(i) != nullptr ? *exists.At(i) : QZ_FALSE);
      }
    }
    for (QZULong32 i = 0; exists.At(i) != nullptr; ++i) {
      if (!*exists.At(i)) continue;
      PrintChar("\nImage name:", ItemText(found.At(i), ""));
      PrintInt("Image Size:", static_cast<int32_t>(contentAt(i)->numItems));
      PrintChar("Image Type:", ItemText(types.At(i)));
      PrintChar("CheckSum:", ItemText(checksums.At(i)));
      PrintChar("Description:", ItemText(descriptions.At(i)));
      PrintChar("Help Text: ", ItemText(helpTexts.At(i)));
      if (auto *item = timestamps.At(i)) PrintQZTimestamp("Timestamp: ", *item);
      PrintChar("Owner: ", ItemText(owners.At(i)));
      PrintChar("Last changed: ", ItemText(changers.At(i)));
      APIPrintDiary("Change Diary: ", ItemText(diaries.At(i)));
      if (auto *item = props.At(i)) PrintQZObjectPropList("Object property: ", "   ", item);
    }
    DriverPrintResult(" \n");
    for (QZULong32 i = 0; exists.At(i) != nullptr; ++i) {
      if (*exists.At(i)) SaveImageAt(directory, ItemText(found.At(i), ""), ItemText(types.At(i)), contentAt(i));
    }
    DriverPrintResult(" \n");
  });
}

int APIQZSetImage() {
  DriverPrintHeader("SET IMAGE");
  QZNameType name, newName;
  char type[kImageTypeSize], description[kLongTextSize], helpText[kLongTextSize], diary[kLongTextSize];
  QZAccessNameType owner;
  GetCharInto("Image name: ", "", name, sizeof name);
  bool setName = GetQZBoolean("Change image name? (F): ", QZ_FALSE) != 0;
  if (setName) GetCharInto("New name (): ", "", newName, sizeof newName);
  bool setType = GetQZBoolean("Change image type? (F): ", QZ_FALSE) != 0;
  if (setType) {
    DriverPrintHeader("Enter Image type (i.e., \"jpg\", \"bmp\", etc.)");
    GetCharInto("New image type (): ", "", type, sizeof type);
  }
  bool setDescription = GetQZBoolean("Change image description? (F): ", QZ_FALSE) != 0;
  if (setDescription) GetCharInto("New image description (): ", "", description, sizeof description);
  QZImageDataStruct content = {0, nullptr};
  bool setContent = GetQZBoolean("Change image? (F): ", QZ_FALSE) != 0;
  if (setContent && !AskImageData(&content)) return 2;
  bool setHelp = GetQZBoolean("Change help text? (F): ", QZ_FALSE) != 0;
  if (setHelp) GetCharInto("   Help Text (): ", "", helpText, sizeof helpText);
  bool setOwner = GetQZBoolean("Change owner? (F): ", QZ_FALSE) != 0;
  if (setOwner) GetCharInto("   Owner (): ", "", owner, sizeof owner);
  bool setDiary = GetQZBoolean("Add to change diary? (F): ", QZ_FALSE) != 0;
  if (setDiary) GetCharInto("   Change Diary (): ", "", diary, sizeof diary);
  QZPropList props = {0, nullptr};
  bool setProps = GetQZBoolean("Change object properties? (F): ", QZ_FALSE) != 0;
  if (setProps) GetQZPropList(&props, false);
  int code = RunAPICall("QZSetImage", [&](QZStatusList *status) {
    return QZSetImage(GetControlStructPtr(), name, setName ? newName : nullptr, setContent ? &content : nullptr,
                      setType ? type : nullptr, setDescription ? description : nullptr, setHelp ? helpText : nullptr,
                      setOwner ? owner : nullptr, setDiary ? diary : nullptr, setProps ? &props : nullptr, status);
  });
  FreeQZImageDataStruct(&content, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}

int APIQZCreateImage() {
  DriverPrintHeader("CREATE IMAGE");
  QZNameType name;
  GetCharInto("Image name: ", "", name, sizeof name);
  if (name[0] == '\0') {
    DriverPrintError("A name is required to create an image");
    return 2;
  }
  char type[kImageTypeSize], description[kLongTextSize], helpText[kLongTextSize], diary[kLongTextSize];
  QZAccessNameType owner;
  DriverPrintHeader("Enter Image type (i.e., \"jpg\", \"bmp\", etc.)");
  GetCharInto("Image type (\"jpg\"): ", "jpg", type, sizeof type);
  GetCharInto("Image description: ", "", description, sizeof description);
  QZImageDataStruct content = {0, nullptr};
  if (!AskImageData(&content)) return 2;
  GetCharInto("Help Text (): ", "", helpText, sizeof helpText);
  GetCharInto("Owner (): ", "", owner, sizeof owner);
  GetCharInto("Change Diary (): ", "", diary, sizeof diary);
  QZPropList props = {0, nullptr};
  GetQZPropList(&props, false);
  int code = RunAPICall("QZCreateImage", [&](QZStatusList *status) {
    return QZCreateImage(GetControlStructPtr(), name, &content, type, description, helpText, owner, diary, &props,
                         status);
  });
  FreeQZImageDataStruct(&content, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  return code;
}

int APIQZDeleteImage() {
  DriverPrintHeader("DELETE IMAGE");
  QZNameType name;
  GetCharInto("Image to delete: ", "", name, sizeof name);
  if (name[0] == '\0') {
    DriverPrintError("A name is required to delete an image");
    return 2;
  }
  QZBoolean references = GetQZBoolean("Delete image references in field display props? (F): ", QZ_FALSE);
  return RunAPICall("QZDeleteImage", [&](QZStatusList *status) {
    return QZDeleteImage(GetControlStructPtr(), name, references, status);
  });
}
