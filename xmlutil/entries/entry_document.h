/*
 * CQZXMLEntry: the entry documents of the nine entry calls, written from
 * the API structures and read back into them.
 *
 * The writing half builds a DOM tree per call (root named after the call,
 * request part, reply part) that the definition writer's printer turns into
 * text; the reading half finds elements by name anywhere in a parsed
 * document. Both halves keep no state: an exported call makes one instance
 * and deletes it when done. Writers return 0 or the result (2 or more) of
 * the status entry they added; readers answer true or false and leave the
 * status entries to the pull members.
 */
#ifndef QZXML_ENTRIES_ENTRY_DOCUMENT_H
#define QZXML_ENTRIES_ENTRY_DOCUMENT_H

#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "qzapi_entry.h"
#include "qzapi_status.h"
#include "qzxml.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;
using XERCES_CPP_NAMESPACE::DOMNodeList;

class CQZXMLEntry {
 public:
  /* ---- writing ---- */
  int pushGetEntryToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                        const QZInternalIdList *fieldIds, const QZFieldValueList *values,
                        const QZStatusList *recorded, QZStatusList *status);
  int pushCreateEntryToXML(DOMDocument *doc, DOMElement *root, const QZFieldValueList *values,
                           const char *entryId, const QZStatusList *recorded,
                           QZStatusList *status);
  int pushSetEntryToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                        const QZFieldValueList *values, QZLong32 getTime, QZULong32 option,
                        const QZStatusList *recorded, QZStatusList *status);
  int pushDeleteEntryToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                           QZULong32 option, const QZStatusList *recorded, QZStatusList *status);
  int pushMergeEntryToXML(DOMDocument *doc, DOMElement *root, const QZFieldValueList *values,
                          QZULong32 mergeType, const char *entryId, const QZStatusList *recorded,
                          QZStatusList *status);
  int pushGetEntryBlobToXML(DOMDocument *doc, DOMElement *root, const QZEntryIdList *entryId,
                            QZInternalId fieldId, const QZLocStruct *location,
                            const QZStatusList *recorded, QZStatusList *status);
  int pushGetListEntryWithFieldsToXML(DOMDocument *doc, DOMElement *root,
                                      const QZQualifierStruct *qualifier,
                                      const QZEntryListFieldList *listFields,
                                      const QZSortList *sortList, QZULong32 firstRetrieve,
                                      QZULong32 maxRetrieve,
                                      const QZEntryListFieldValueList *entries,
                                      QZULong32 numMatches, const QZStatusList *recorded,
                                      QZStatusList *status);
  int pushGetMultipleEntriesToXML(DOMDocument *doc, DOMElement *root,
                                  const QZEntryIdListList *entryIds,
                                  const QZInternalIdList *fieldIds, const QZBooleanList *exists,
                                  const QZFieldValueListList *values,
                                  const QZStatusList *recorded, QZStatusList *status);
  int pushGetListEntryToXML(DOMDocument *doc, DOMElement *root,
                            const QZQualifierStruct *qualifier,
                            const QZEntryListFieldList *listFields, const QZSortList *sortList,
                            QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                            const QZEntryListList *entries, QZULong32 numMatches,
                            const QZStatusList *recorded, QZStatusList *status);

  int buildFieldValueListToXML(const QZFieldValueList *values, DOMElement *parent,
                               DOMDocument *doc, int flag, QZStatusList *status);
  void buildInternalIDListToXML(DOMDocument *doc, DOMElement *parent,
                                const QZInternalIdList *ids);
  /* The joined id ("A|B|C"); false when the id has no parts. */
  bool buildEntryIDListToString(const QZEntryIdList *entryId, std::string &text);
  int buildStatusList(DOMDocument *doc, DOMElement *parent, const QZStatusList *recorded);
  int buildAttachValueListToXML(DOMDocument *doc, DOMElement *parent, const QZLocStruct *location);
  int buildEntryListFieldValueListToXML(DOMDocument *doc, DOMElement *parent,
                                        const QZEntryListFieldValueList *entries,
                                        QZStatusList *status);
  int buildEntryListFieldListToXML(DOMDocument *doc, DOMElement *parent,
                                   const QZEntryListFieldList *fields);
  int buildSortListToXML(DOMDocument *doc, DOMElement *parent, const QZSortList *sortList);
  void buildEntryListListToXML(DOMDocument *doc, DOMElement *parent,
                               const QZEntryListList *entries);

  /* The text forms of field 15 and of diaries (see entry_history.cpp). */
  int EncodeStatusHistory(const QZStatusHistoryList *history, char **text, QZStatusList *status);
  int EncodeDiary(const QZDiaryList *diary, char **text, QZStatusList *status);
  int DecodeStatusHistory(const char *text, QZStatusHistoryList *history, QZStatusList *status);
  int DecodeDiary(const char *text, QZDiaryList *diary, QZStatusList *status);

  /* ---- reading ---- */
  int pullGetEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                          QZInternalIdList *fieldIds, QZFieldValueList *values,
                          QZULong32 *version, QZStatusList *status);
  int pullCreateEntryFromXML(DOMDocument *doc, char *form, QZFieldValueList *values,
                             char *entryId, QZULong32 *version, QZStatusList *status);
  int pullSetEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                          QZFieldValueList *values, QZLong32 *getTime, QZULong32 *option,
                          QZULong32 *version, QZStatusList *status);
  int pullDeleteEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                             QZULong32 *option, QZULong32 *version, QZStatusList *status);
  int pullMergeEntryFromXML(DOMDocument *doc, char *form, QZFieldValueList *values,
                            QZULong32 *mergeType, char *entryId, QZULong32 *version,
                            QZStatusList *status);
  int pullGetEntryBlobFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                              QZULong32 *fieldId, QZLocStruct *location, QZULong32 *version,
                              QZStatusList *status);
  int pullGetListEntryWithFieldsFromXML(DOMDocument *doc, char *form,
                                        QZQualifierStruct *qualifier,
                                        QZEntryListFieldList *listFields, QZSortList *sortList,
                                        QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                                        QZEntryListFieldValueList *entries,
                                        QZULong32 *numMatches, QZULong32 *version,
                                        QZStatusList *status);
  int pullGetMultipleEntriesFromXML(DOMDocument *doc, char *form, QZEntryIdListList *entryIds,
                                    QZInternalIdList *fieldIds, QZFieldValueListList *values,
                                    QZULong32 *version, QZStatusList *status);
  int pullGetListEntryFromXML(DOMDocument *doc, char *form, QZQualifierStruct *qualifier,
                              QZEntryListFieldList *listFields, QZSortList *sortList,
                              QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                              QZEntryListList *entries, QZULong32 *numMatches,
                              QZULong32 *version, QZStatusList *status);

  bool getSchemaNameDocVersionFromXML(DOMDocument *doc, const char *rootName, char *form,
                                      QZULong32 *version);
  bool getMergeEntryRootInfoFromXML(DOMDocument *doc, char *form, QZULong32 *mergeType,
                                    QZULong32 *version);
  bool buildEntryIDListFromXML(DOMDocument *doc, QZEntryIdList *entryId);
  bool buildEntryIDListListFromXML(DOMDocument *doc, QZEntryIdListList *entryIds);
  /* Replaces the list (releasing what it held) by the parts of `text`. */
  bool buildEntryIDListFromString(const char *text, QZEntryIdList *entryId);
  bool buildInternalIdListFromXML(DOMDocument *doc, QZInternalIdList *ids);
  bool buildFieldValueListFromXML(const std::vector<DOMNode *> &nodes, QZFieldValueList *values);
  bool getOptionAndTime(DOMDocument *doc, QZLong32 *getTime, QZULong32 *option);
  bool getBlobFieldId(DOMDocument *doc, QZULong32 *fieldId);
  int buildAttachValueListFromXML(DOMDocument *doc, QZLocStruct *location);
  bool getAllAttributesFromXMLInGetListWithFields(const char *requestName, const char *replyName,
                                                  DOMDocument *doc, QZULong32 *first,
                                                  QZULong32 *max, QZULong32 *matches);
  bool getQZQualifierStructFromXML(DOMDocument *doc, QZQualifierStruct *qualifier);
  bool buildEntryListFieldListFromXML(DOMDocument *doc, QZEntryListFieldList *fields);
  bool buildSortIdListFromXML(DOMDocument *doc, QZSortList *sortList);
  bool buildEntryListFieldValueListFromXML(DOMDocument *doc, QZEntryListFieldValueList *entries);
  bool buildEntryListListFromXML(DOMDocument *doc, QZEntryListList *entries);
  bool loadQualifier(const char *, QZQualifierStruct *, QZStatusList *) { return true; }

  /* ---- value, qualifier and arithmetic readers (entry_value_readers.cpp) ---- */
  bool GetElementNode(DOMNodeList *nodes, const char *name, DOMNode *&out);
  bool GetAttributeNode(DOMNode *element, const char *name, DOMNode *&out);
  bool GetTextNode(DOMNodeList *nodes, DOMNode *&out);
  bool GetEnumValue(const char *keyword, QZULong32 *number);
  bool BuildValueStructFromXML(DOMNode *node, QZValueStruct *value);
  bool BuildValueListFromXML(DOMNode *node, QZValueList *list);
  bool BuildCoordListFromXML(DOMNode *node, QZCoordList *list);
  bool BuildQueryValueStruct(DOMNode *node, QZQueryValueStruct *query, int depth = 0);
  bool BuildFieldValueOrArithStructFromXML(DOMNode *node, QZFieldValueOrArithStruct *operand,
                                           int depth = 0);
  bool BuildQualifierFromXML(DOMNode *node, QZQualifierStruct *qualifier, int depth = 0);
};

namespace qz::xml::entries {

/* The deepest nesting of qualifiers, operands and arithmetic the readers
 * follow; deeper input is a failed read, never a stack overflow. */
constexpr int kDeepestNesting = 256;

/* The element name and text of a DOM node in the local code page. */
std::string NodeName(const DOMNode *node);
bool IsElement(const DOMNode *node, const char *name);
/* The first text child (not CDATA); false when there is none. */
bool FirstText(const DOMNode *node, std::string &text);
/* An attribute's value; false when the element has no such attribute. */
bool AttributeText(const DOMNode *element, const char *name, std::string &text);
/* The first child element of that name, or null. */
DOMElement *ChildElement(const DOMNode *parent, const char *name);
/* The first element of that name anywhere in the document, or null. */
DOMElement *FirstElement(DOMDocument *doc, const char *name);

/* Numbers of the documents: leading blanks skipped, one sign, reading stops
 * at the first character that cannot continue; no digits gives 0. A number
 * outside the member's range is never folded into it: it throws a
 * QZXMLException (8944) that the exported call turns into its status.
 * Signed is [-2^31, 2^31-1], unsigned [0, 2^32-1]; a word is a 32-bit
 * member that documents write signed or unsigned (the entry writer casts
 * unsigned members to signed), so either range, kept as its 32 bits. */
QZLong32 SignedNumber(const std::string &text);
QZULong32 UnsignedNumber(const std::string &text);
QZULong32 WordNumber(const std::string &text);
double RealNumber(const std::string &text);

/* A copy of `text` from the system allocator; null when memory runs out. */
char *CopyText(const std::string &text);

/* The value types of entry documents: the type keyword of a field, its
 * data type, and whether a number of that type is read in the unsigned
 * range too (a word; the writer writes every number signed). The value's
 * member is found through the value union's description. */
struct EntryValueKind {
  const char *keyword;
  QZULong32 dataType;
  bool word;
};
inline constexpr EntryValueKind kEntryValueKinds[] = {
    {"CHAR", QZ_DATA_TYPE_CHAR, false},       {"DIARY", QZ_DATA_TYPE_DIARY, false},
    {"INT", QZ_DATA_TYPE_INTEGER, false},     {"ENUM", QZ_DATA_TYPE_ENUM, true},
    {"REAL", QZ_DATA_TYPE_REAL, false},       {"ULONG", QZ_DATA_TYPE_ULONG, true},
    {"DECIMAL", QZ_DATA_TYPE_DECIMAL, false}, {"TIME", QZ_DATA_TYPE_TIME, false},
    {"DATE", QZ_DATA_TYPE_DATE, false},       {"TIMEOFDAY", QZ_DATA_TYPE_TIMEOFDAY, false},
    {"ATTACH", QZ_DATA_TYPE_ATTACH, false},
};
static_assert(sizeof(kEntryValueKinds) / sizeof(kEntryValueKinds[0]) == 11, "entry value types");

/* The kind of `dataType`, or null for a type entry documents do not hold. */
inline const EntryValueKind *EntryKindOfType(QZULong32 dataType) {
  for (const EntryValueKind &kind : kEntryValueKinds) {
    if (kind.dataType == dataType) return &kind;
  }
  return nullptr;
}

}  // namespace qz::xml::entries

#endif
