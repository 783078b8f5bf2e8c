/*
 * The readers of distributed mappings ("distributedMapping") and
 * distributed pools ("distributedPool"): text elements by table, the
 * change history and the property list.
 */
#include "core/tag_hash.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"
#include "readers/value_readers.h"

namespace {

using R = QZXMLObjectRecord;
using qz::xml::TextRow;

// Reads distributed mappings and distributed pools into the object record with one class template
// for both. The two factories at the end choose the row table, the tag, the object kind and the
// member of the record to fill. Text elements are stored through the table, whose offsets count
// from the start of the whole record, while StartChild reaches the history and the property list
// through a pointer to that member. The arguments of one factory must therefore all name the same
// member.
const TextRow kMappingRows[] = {
    QZ_TEXT_ROW(distributedMappingName, kName, R, dsoMapping.name),
    QZ_TEXT_ROW(owner, kName, R, dsoMapping.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, dsoMapping.lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, dsoMapping.timestamp),
    QZ_TEXT_ROW(helpText, kText, R, dsoMapping.helpText),
    QZ_TEXT_ROW(fromForm, kName, R, dsoMapping.fromForm),
    QZ_TEXT_ROW(fromServer, kServerName, R, dsoMapping.fromServer),
    QZ_TEXT_ROW(toForm, kName, R, dsoMapping.toForm),
    QZ_TEXT_ROW(toServer, kServerName, R, dsoMapping.toServer),
    QZ_KEYWORD_ROW(enabled, ENUM_BOOLEAN, R, dsoMapping.enabled),
    QZ_KEYWORD_ROW(updateCode, ENUM_UPDATE_CODE, R, dsoMapping.updateCode),
    QZ_KEYWORD_ROW(transferMode, ENUM_TRANSFER_MODE, R, dsoMapping.transferMode),
    QZ_KEYWORD_ROW(mapType, ENUM_MAP_TYPE, R, dsoMapping.mapType),
    QZ_KEYWORD_ROW(returnMapType, ENUM_MAP_TYPE, R, dsoMapping.returnMapType),
    QZ_KEYWORD_ROW(defaultMap, ENUM_BOOLEAN, R, dsoMapping.defaultMap),
    QZ_KEYWORD_ROW(duplicateAction, ENUM_DUPLICATE_ACTION, R, dsoMapping.duplicateAction),
    QZ_KEYWORD_ROW(patternMatch, ENUM_BOOLEAN, R, dsoMapping.patternMatch),
    QZ_KEYWORD_ROW(requiredFields, ENUM_BOOLEAN, R, dsoMapping.requiredFields),
    // Written signed by the writer; kept as its 32 bits.
    QZ_TEXT_ROW(retryTime, kWord, R, dsoMapping.retryTime),
    QZ_TEXT_ROW(mapping, kText, R, dsoMapping.mapping),
    QZ_TEXT_ROW(returnMapping, kText, R, dsoMapping.returnMapping),
    QZ_TEXT_ROW(matchQualification, kText, R, dsoMapping.matchQual),
};
constexpr size_t kMappingRowCount = sizeof(kMappingRows) / sizeof(kMappingRows[0]);
// A guard for edits: a row added to the table stops the build until the number is changed to
// match.
static_assert(kMappingRowCount == 22, "twenty-two text elements of a distributed mapping");

// The first five rows repeat the common head of a mapping, and owner or helpText use the same tags
// there. Which record they fill is settled by the table handed to the reader.
const TextRow kPoolRows[] = {
    QZ_TEXT_ROW(distributedPoolName, kName, R, dsoPool.name),
    QZ_TEXT_ROW(owner, kName, R, dsoPool.owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, R, dsoPool.lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, R, dsoPool.timestamp),
    QZ_TEXT_ROW(helpText, kText, R, dsoPool.helpText),
    QZ_KEYWORD_ROW(enabled, ENUM_BOOLEAN, R, dsoPool.enabled),
    QZ_KEYWORD_ROW(defaultPool, ENUM_BOOLEAN, R, dsoPool.defaultPool),
    QZ_TEXT_ROW(threadCount, kWord, R, dsoPool.threadCount),
    QZ_KEYWORD_ROW(polling, ENUM_BOOLEAN, R, dsoPool.polling),
    QZ_TEXT_ROW(pollingInterval, kWord, R, dsoPool.pollingInterval),
    QZ_TEXT_ROW(connection, kText, R, dsoPool.connection),
};
constexpr size_t kPoolRowCount = sizeof(kPoolRows) / sizeof(kPoolRows[0]);
static_assert(kPoolRowCount == 11, "eleven text elements of a distributed pool");

/* A distributed object: its table, and the history and properties it
 * shares with every kind. */
template <typename Record>
class QZXMLDistributedHandler : public QZXMLTopLevelReader {
 public:
  // The offset of the document version is counted from the start of R, like the rows, and not from
  // the start of Record.
  QZXMLDistributedHandler(QZXMLHandlerInfo *info, QZULong32 kind, int tag, const TextRow *rows,
                          size_t count, Record R::*member, size_t docVersionOffset)
      : QZXMLTopLevelReader(info, kind, tag, rows, count, 0, static_cast<long>(docVersionOffset)),
        record(member),
        properties(info),
        history(info) {}

 protected:
  // Returning false leaves the tag to the caller; true means that a nested reader was started for
  // it.
  bool StartChild(int tag) override {
    // For a pool this yields target->dsoPool, for a mapping target->dsoMapping, so the code below
    // serves both without asking for the kind.
    Record &r = target->*record;
    if (tag == QZTAG_changeHistory) {
      history.Init(&r.changeDiary);
      StartReader(&history);
    } else if (tag == QZTAG_objectProperties) {
      // A repeated property list replaces the first, which has to be released before its place is
      // used again.
      FreeQZPropList(&r.objPropList, 0);
      properties.Init(&r.objPropList);
      StartReader(&properties);
    } else {
      return false;
    }
    return true;
  }

 private:
  // Picks the part of the record to fill. It is a pointer to a member, not to an object, so it
  // stays valid whichever record the reader is given.
  Record R::*record;
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
};

}  // namespace

// The caller receives ownership of the new reader. The second argument has no effect here, nor in
// the pool's factory below.
QZXMLObjectReader *MakeDSOMappingReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLDistributedHandler<QZXMLDSOMapping>(info, QZXML_KIND_DSO_MAPPING,
                                                      QZTAG_distributedMapping, kMappingRows,
                                                      kMappingRowCount, &R::dsoMapping,
                                                      offsetof(R, dsoMapping.docVersion));
}

// Rows, count, member and version offset all belong to dsoPool; mixing in one of the mapping's
// would store texts in the wrong part of the record.
QZXMLObjectReader *MakeDSOPoolReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLDistributedHandler<QZXMLDSOPool>(info, QZXML_KIND_DSO_POOL, QZTAG_distributedPool,
                                                   kPoolRows, kPoolRowCount, &R::dsoPool,
                                                   offsetof(R, dsoPool.docVersion));
}
