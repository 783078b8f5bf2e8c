/*
 * The XML library's readers: a document listed (GetListXMLObjects) or
 * parsed (ParseXMLDocument, with and without a list of requested
 * objects), then every object it found
 * asked for by name through each Get<Kind>FromXML call with every output,
 * and everything handed out released. Input: a selector byte, then the
 * document text.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi.h"
#include "qzxml.h"

namespace {

// The first call builds the parser handle and later calls return the same one, since the
// initializer of a function-local static runs once. InitXMLParser has to come before
// CreateXMLParserHandle, so both sit in that initializer in this order. The handle is returned by
// value and is kept for the life of the process, so parser setup is not repeated for each input.
QZXMLParserHandle Handle() {
  static QZXMLParserHandle handle = [] {
    QZStatusList status = {0, nullptr};
    QZXMLParserHandle h = nullptr;
    InitXMLParser(&status);
    CreateXMLParserHandle(&h, &status);
    // One status list serves both setup calls and is released whatever they reported; if creation
    // stores nothing, the handle stays null.
    FreeQZStatusList(&status, QZ_FALSE);
    return h;
  }();
  return handle;
}

void Drop(QZStatusList *status) { FreeQZStatusList(status, QZ_FALSE); }

// The outputs that most kinds have in common. Each block declares one first and passes its members
// singly, so the destructor releases the texts and the properties when the block ends, after the
// block's own releases. Do not copy a Head: the copy would hold the same pointers and both
// destructors would free them.
struct Head {
  // Names are written into arrays inside the struct, so they need no release, unlike the two texts
  // below.
  QZAccessNameType owner{};
  QZAccessNameType lastChanged{};
  QZTimestamp timestamp = 0;
  // Starts null because a reader may leave it unset, and std::free accepts null.
  char *helpText = nullptr;
  char *changeDiary = nullptr;
  QZPropList properties{};
  QZULong32 docVersion = 0;
  ~Head() {
    std::free(helpText);
    std::free(changeDiary);
    FreeQZPropList(&properties, QZ_FALSE);
  }
};

// Asks for one name as every kind in turn, whatever kind the object really is, so the readers also
// meet names that belong to another kind. No result is checked: every output starts zeroed, so the
// releases hold whether a reader filled all, some or none of them. Each block has its own scope,
// while the status list is shared and dropped after each call. The application may be null.
void GetEveryKind(QZXMLParsedStream *stream, char *name, char *application) {
  QZStatusList status = {0, nullptr};
  {
    Head h;
    QZCompoundSchema compound{};
    QZPermissionList permissions{};
    QZInternalIdList subAdmins{};
    QZEntryListFieldList listFields{};
    QZSortList sortList{};
    QZIndexList indexList{};
    QZArchiveInfoStruct archive{};
    QZAuditInfoStruct audit{};
    QZNameType defaultView{};
    QZULong32 nextFieldId = 0, coreVersion = 0, upgradeVersion = 0;
    QZFieldInfoList fields{};
    QZVuiInfoList views{};
    // Arguments without an ampersand, such as defaultView and the owner, are arrays the reader
    // fills in place; the others are addresses of zeroed locals.
    GetSchemaFromXML(stream, name, application, &compound, &permissions, &subAdmins, &listFields,
                     &sortList, &indexList, &archive, &audit, defaultView, &nextFieldId,
                     &coreVersion, &upgradeVersion, &fields, &views, h.owner, h.lastChanged,
                     &h.timestamp, &h.helpText, &h.changeDiary, &h.properties, &h.docVersion,
                     &status);
    // The structures themselves are on the stack, so only what they point at may be released here.
    FreeQZCompoundSchema(&compound, QZ_FALSE);
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZInternalIdList(&subAdmins, QZ_FALSE);
    FreeQZEntryListFieldList(&listFields, QZ_FALSE);
    FreeQZSortList(&sortList, QZ_FALSE);
    FreeQZIndexList(&indexList, QZ_FALSE);
    FreeQZArchiveInfoStruct(&archive, QZ_FALSE);
    FreeQZAuditInfoStruct(&audit, QZ_FALSE);
    FreeQZFieldInfoList(&fields, QZ_FALSE);
    FreeQZVuiInfoList(&views, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZULong32 order = 0, executeMask = 0, enable = 0, errorOptions = 0;
    QZWorkflowConnectStruct connect{};
    QZQualifierStruct query{};
    // The two action lists are separate outputs and each needs its own release.
    QZFilterActionList ifActions{}, elseActions{};
    QZNameType errorName{};
    GetFilterFromXML(stream, name, application, &order, &connect, &executeMask, &enable, &query,
                     &ifActions, &elseActions, h.owner, h.lastChanged, &h.timestamp, &h.helpText,
                     &h.changeDiary, &h.properties, &errorOptions, errorName, &h.docVersion,
                     &status);
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    FreeQZFilterActionList(&ifActions, QZ_FALSE);
    FreeQZFilterActionList(&elseActions, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZULong32 order = 0, executeMask = 0, enable = 0, errorOptions = 0;
    QZWorkflowConnectStruct connect{};
    QZInternalIdList groups{};
    QZInternalId controlField = 0, focusField = 0;
    QZQualifierStruct query{};
    QZActiveLinkActionList ifActions{}, elseActions{};
    QZSupportFileInfoList supportFiles{};
    QZNameType errorName{};
    GetActiveLinkFromXML(stream, name, application, &order, &connect, &groups, &executeMask,
                         &controlField, &focusField, &enable, &query, &ifActions, &elseActions,
                         &supportFiles, h.owner, h.lastChanged, &h.timestamp, &h.helpText,
                         &h.changeDiary, &h.properties, &errorOptions, errorName, &h.docVersion,
                         &status);
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZInternalIdList(&groups, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    FreeQZActiveLinkActionList(&ifActions, QZ_FALSE);
    FreeQZActiveLinkActionList(&elseActions, QZ_FALSE);
    FreeQZSupportFileInfoList(&supportFiles, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZEscalationTmStruct when{};
    QZWorkflowConnectStruct connect{};
    QZULong32 enable = 0;
    QZQualifierStruct query{};
    QZFilterActionList ifActions{}, elseActions{};
    GetEscalationFromXML(stream, name, application, &when, &connect, &enable, &query, &ifActions,
                         &elseActions, h.owner, h.lastChanged, &h.timestamp, &h.helpText,
                         &h.changeDiary, &h.properties, &h.docVersion, &status);
    FreeQZWorkflowConnectStruct(&connect, QZ_FALSE);
    FreeQZQualifierStruct(&query, QZ_FALSE);
    FreeQZFilterActionList(&ifActions, QZ_FALSE);
    FreeQZFilterActionList(&elseActions, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZPermissionList permissions{};
    QZInternalIdList subAdmins{};
    QZContainerOwnerObjList owners{};
    // Plain texts are released with std::free, while structures go through their FreeQZ routine.
    char *label = nullptr, *description = nullptr;
    QZULong32 containerType = 0;
    QZReferenceList references{};
    GetContainerFromXML(stream, name, application, &permissions, &subAdmins, &owners, &label,
                        &description, &containerType, &references, h.owner, h.lastChanged,
                        &h.timestamp, &h.helpText, &h.changeDiary, &h.properties, &h.docVersion,
                        &status);
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZInternalIdList(&subAdmins, QZ_FALSE);
    FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
    std::free(label);
    std::free(description);
    FreeQZReferenceList(&references, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZULong32 refreshCode = 0;
    QZCharMenuStruct menu{};
    GetMenuFromXML(stream, name, application, &refreshCode, &menu, h.owner, h.lastChanged,
                   &h.timestamp, &h.helpText, &h.changeDiary, &h.properties, &h.docVersion,
                   &status);
    FreeQZCharMenuStruct(&menu, QZ_FALSE);
    Drop(&status);
  }
  {
    // This reader has no owner, help text, diary or property outputs, so the block needs no Head,
    // only its own timestamp and version.
    QZVuiInfoList views{};
    QZFieldInfoList fields{};
    QZTimestamp timestamp = 0;
    QZULong32 docVersion = 0;
    GetVUIFromXML(stream, name, application, &views, &fields, &timestamp, &docVersion, &status);
    FreeQZVuiInfoList(&views, QZ_FALSE);
    FreeQZFieldInfoList(&fields, QZ_FALSE);
    Drop(&status);
  }
  {
    Head h;
    QZNameType fromForm{}, toForm{};
    QZServerNameType fromServer{}, toServer{};
    // Ten numeric outputs that are not looked at afterwards; an array saves naming them, and they
    // hold nothing to release.
    QZULong32 n[10] = {};
    char *mapping = nullptr, *returnMapping = nullptr, *matchQual = nullptr;
    GetDSOMappingFromXML(stream, name, application, fromForm, fromServer, toForm, toServer, &n[0],
                         &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8], &n[9], &mapping,
                         &returnMapping, &matchQual, h.owner, h.lastChanged, &h.timestamp,
                         &h.helpText, &h.changeDiary, &h.properties, &h.docVersion, &status);
    std::free(mapping);
    std::free(returnMapping);
    std::free(matchQual);
    Drop(&status);
  }
  {
    Head h;
    QZULong32 enabled = 0, defaultPool = 0, threadCount = 0, polling = 0, interval = 0;
    char *connection = nullptr;
    GetDSOPoolFromXML(stream, name, application, &enabled, &defaultPool, &threadCount, &connection,
                      &polling, &interval, h.owner, h.lastChanged, &h.timestamp, &h.helpText,
                      &h.changeDiary, &h.properties, &h.docVersion, &status);
    std::free(connection);
    Drop(&status);
  }
  {
    Head h;
    QZInternalId fieldId = 0;
    QZFieldMappingStruct mapping{};
    QZULong32 dataType = 0, option = 0, createMode = 0, fieldOption = 0;
    QZValueStruct defaultValue{};
    QZPermissionList permissions{};
    QZFieldLimitStruct limit{};
    QZDisplayInstanceList display{};
    // There is no properties output in this call, so h.properties stays zeroed and the destructor
    // releases an empty list.
    GetFieldFromXML(stream, name, application, &fieldId, &mapping, &dataType, &option, &createMode,
                    &fieldOption, &defaultValue, &permissions, &limit, &display, h.owner,
                    h.lastChanged, &h.timestamp, &h.helpText, &h.changeDiary, &h.docVersion,
                    &status);
    FreeQZValueStruct(&defaultValue, QZ_FALSE);
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
    FreeQZDisplayInstanceList(&display, QZ_FALSE);
    Drop(&status);
  }
  {
    char *dataMapping = nullptr, *dataBlock = nullptr;
    QZULong32 docVersion = 0;
    GetSchemaDataFromXML(stream, name, application, &dataMapping, &dataBlock, &docVersion, &status);
    std::free(dataMapping);
    std::free(dataBlock);
    Drop(&status);
  }
  {
    Head h;
    char *imageType = nullptr, *checksum = nullptr, *description = nullptr;
    QZULong32 imageSize = 0;
    void *content = nullptr;
    // The timestamp comes before the description here, unlike in the other calls, and no document
    // version is asked for, so h.docVersion stays 0.
    GetImageFromXML(stream, name, application, &imageType, &imageSize, &checksum, &h.timestamp,
                    &description, h.owner, h.lastChanged, &h.helpText, &h.changeDiary,
                    &h.properties, &content, &status);
    std::free(imageType);
    std::free(checksum);
    std::free(description);
    std::free(content);
    Drop(&status);
  }
  {
    QZObjectInfoList objects{};
    char *definition = nullptr;  // stays the stream's
    QZULong32 docVersion = 0;
    int encoding = 0;
    QZULong32 size = 0;
    // This call takes no application. The definition must not be freed here, nor used once the
    // stream is released.
    GetLockBlockFromXML(stream, name, &objects, &definition, &docVersion, &encoding, &size, &status);
    FreeQZObjectInfoList(&objects, QZ_FALSE);
    Drop(&status);
  }
}

}  // namespace

// The low four bits of the selector steer the run: 1 passes the requested list, 2 picks the type
// in it, 4 passes an application name, 8 lists names only. For example, 7 parses with a request of
// type 15 and then uses the first application found, if there is one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  // The copy adds the terminating zero that the input lacks. It lives until the function returns,
  // so the text outlasts the parsed stream. A one-byte input gives an empty document.
  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  QZXMLParserHandle handle = Handle();
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
  // With a list of requested objects, only those are read: the first
  // byte after the selector names one of any kind, or a lock block.
  QZStructItemStruct wanted{};
  // The type matters only when bit 1 is set as well, because otherwise the list is not passed to
  // the parser.
  wanted.type = (mode & 2) != 0 ? 15u : 1u;
  std::strcpy(wanted.name, "F");
  QZStructItemList requested = {1, &wanted};
  // This bit wins over the others: the run ends here, with nothing parsed.
  if ((mode & 8) != 0) {
    // The names-only listing.
    QZObjectInfoList objects = {0, nullptr};
    QZStatusList status = {0, nullptr};
    GetListXMLObjects(&handle, &document, &objects, &status);
    FreeQZObjectInfoList(&objects, QZ_FALSE);
    Drop(&status);
    return 0;
  }
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  QZStatusList status = {0, nullptr};
  // The result is not tested; if parsing fails and leaves the list empty, the loop below does not
  // run.
  ParseXMLDocument(&handle, &document, (mode & 1) != 0 ? &requested : nullptr, &stream, &parsed,
                   &applications, &status);
  Drop(&status);
  // The cap bounds the time one input can take: each object costs 13 reader calls, so 16 objects
  // cost at most 208. A document with 40 objects has its first 16 read.
  for (QZULong32 i = 0; i < parsed.numItems && i < 16; ++i) {
    // The count is tested before the first name is read; the same application then serves every
    // object.
    char *application = applications.numItems != 0 && (mode & 4) != 0 ? applications.nameList[0] : nullptr;
    GetEveryKind(&stream, parsed.structItemList[i].name, application);
  }
  // Released only after the loop, because the readers work on the stream and take their names from
  // the parsed list.
  FreeQZXMLParsedStreamInternal(&stream, QZ_FALSE);
  FreeQZStructItemList(&parsed, QZ_FALSE);
  FreeQZNameList(&applications, QZ_FALSE);
  return 0;
}
