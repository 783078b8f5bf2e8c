/*
 * Field procedures of the stand-in (standin_fields.h).
 */
#include "standin_fields.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "apisrv/convert_12_14.h"
#include "standin.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_records.h"

namespace standin {

// Answers the field procedures of the test server out of its definition store, where a field is
// one version-14 create record under the key "<schema>/<id>"; external candidates, table columns
// and entry points get fixed answers instead. ServeFieldsCalls registers the handlers, and the
// version of a call picks the request or reply layout a handler template is built for. Writers
// fill a record with pointers borrowed from the request and store it before returning. Readers
// load a record of their own, swap the wanted heap members into the reply and free the rest.
// Handlers given a FieldsSeen note under its lock what the request carried.
const char *const kStandinTableColumns[3] = {"ID", "NAME", "CREATED"};

namespace {

// Store calls here pass this family, so the create, read, change and delete handlers work on the
// same set of records.
constexpr const char *kFamily = "field";
// Status number reported when a request names a field the store does not hold; it goes out with a
// null text.
constexpr int32_t kNoSuchField = 314;
// Where NextId starts counting when a request leaves the choice of id to the server.
constexpr uint32_t kFirstServerId = 536870913;

// Builds the store key of a field: schema "Orders" and id 7 give "Orders/7", and a null schema
// gives "/7". IdsOf takes the id back out of this form, so the two must change together.
std::string Key(const char *schema, uint32_t id) {
  return std::string(schema != nullptr ? schema : "") + "/" + std::to_string(id);
}

// Zeroed C heap memory for reply lists. The zeroing matters: handlers leave entries untouched for
// missing fields or absent parts, and those must read as zero or null. A count of 0 still asks for
// one element, because calloc may return null for an empty request.
template <class T>
T *Array(uint32_t n) {
  return static_cast<T *>(std::calloc(n == 0 ? 1 : n, sizeof(T)));
}

/* A limit of a request as the stored (version-14) layout, shallow. */
QzFieldLimitStruct14 Stored(const QzFieldLimitStruct14 &limit) { return limit; }
// Overload for version-12 requests. Together with the one above it lets the create and set
// templates call Stored without knowing which limit layout the request has.
QzFieldLimitStruct14 Stored(const QzFieldLimitStruct12 &limit) {
  QzFieldLimitStruct14 out = {};
  V12ToV14QzFieldLimitStruct(&limit, &out);
  return out;
}
/* The stored limit moved into a reply's layout; the stored one is left
 * owning nothing. */
void MoveLimit(QzFieldLimitStruct14 *stored, QzFieldLimitStruct14 *out) {
  *out = *stored;
  *stored = QzFieldLimitStruct14{};
}
// Version-12 counterpart of the move above. After a conversion that returns 0 the stored limit is
// marked as type 0, so that the later FreeRecord does not release data the reply now holds.
void MoveLimit(QzFieldLimitStruct14 *stored, QzFieldLimitStruct12 *out) {
  if (V14ToV12QzFieldLimitStruct(stored, out) == 0) stored->dataType = 0;
}

// Decodes a stored field into `rec`, which callers pass zeroed. After true the caller owns the
// heap members and has to hand them on or release them with FreeRecord; false means no record was
// read.
bool Load(StandIn &server, const std::string &key, QzCreateField14In *rec) {
  return server.Definitions().Get(kFamily, key, xdr_QzCreateField14In, rec);
}

// Finds the lowest unused id by probing upwards: with 536870913 and 536870914 taken it returns
// 536870915, and a deleted id is handed out again. Nothing is reserved, so the caller has to store
// its field before asking for the next id.
uint32_t NextId(StandIn &server, const char *schema) {
  uint32_t id = kFirstServerId;
  while (server.Definitions().Has(kFamily, Key(schema, id))) ++id;
  return id;
}

/* ---- one field ---- */

template <class In>
bool Create(Call &call) {
  auto *in = static_cast<In *>(call.request);
  auto *out = static_cast<QzCreateField12Out *>(call.reply);
  QzCreateField14In rec = {};
  // From here on the record borrows the request's pointers. It is only encoded into the store and
  // must not go to FreeRecord, which would release memory of the request.
  rec.schema = in->schema;
  // Id 0 in the request asks the server to choose one; another id is taken as given.
  rec.fieldId = in->fieldId != 0 ? in->fieldId : NextId(*call.server, in->schema);
  rec.reservedIdOK = in->reservedIdOK;
  rec.fieldName = in->fieldName;
  rec.fieldMap = in->fieldMap;
  rec.dataType = in->dataType;
  rec.option = in->option;
  rec.createMode = in->createMode;
  rec.fieldOption = in->fieldOption;
  rec.defaultVal = in->defaultVal;
  rec.permissions = in->permissions;
  // The one member whose layout differs between the versions, hence the conversion; the others are
  // assigned as they are.
  rec.limit = Stored(in->limit);
  rec.dInstanceList = in->dInstanceList;
  rec.helpText = in->helpText;
  rec.owner = in->owner;
  rec.changeDiary = in->changeDiary;
  // A taken id leaves the stored field as it was and is reported in the status list, while the
  // call itself still succeeds and returns that id.
  if (call.server->Definitions().Has(kFamily, Key(in->schema, rec.fieldId))) {
    AddStatus(&out->status, 2, 8999, "field exists");
  } else if (!call.server->Definitions().Put(kFamily, Key(in->schema, rec.fieldId), xdr_QzCreateField14In, rec)) {
    // A failed store ends the handler with false, before the reply gets an id or an injected
    // status.
    return false;
  }
  out->fieldId = rec.fieldId;
  AddInjectedStatus(call, &out->status);
  return true;
}

// Reads one field. Name, data type, option, create mode, field option and timestamp are sent
// whatever the mask says; the other attributes depend on their bit. `Out` decides through the
// MoveLimit overloads which limit layout is filled.
template <class Out>
bool Get(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<QzGetField12In *>(call.request);
  auto *out = static_cast<Out *>(call.reply);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    // Noted before the lookup, so the mask is kept even when the field turns out not to exist.
    seen->getMask = in->mask;
  }
  QzCreateField14In rec = {};
  // A missing field is a normal reply with an error status, not a failed call. This path returns
  // before injected statuses are added.
  if (!Load(*call.server, Key(in->schema, in->fieldId), &rec)) {
    AddStatus(&out->status, 2, kNoSuchField, nullptr);
    return true;
  }
  const uint32_t m = in->mask;
  // At most size minus one bytes are copied, so a name that fills the array is terminated by the
  // zero already in the last byte of the reply.
  std::strncpy(out->fieldName, rec.fieldName != nullptr ? rec.fieldName : "", sizeof out->fieldName - 1);
  if (m & 1) out->fieldMap = rec.fieldMap;
  out->dataType = rec.dataType;
  out->option = rec.option;
  out->createMode = rec.createMode;
  out->fieldOption = rec.fieldOption;
  // Swapping hands the heap data to the reply and leaves the reply's former, empty value in the
  // record, so each block keeps a single owner.
  if (m & 2) std::swap(out->defaultVal, rec.defaultVal);
  if (m & 4) std::swap(out->permissions, rec.permissions);
  if (m & 8) MoveLimit(&rec.limit, &out->limit);
  if (m & 16) std::swap(out->dInstanceList, rec.dInstanceList);
  if ((m & 32) && rec.helpText != nullptr) {
    /* A help text starting with '!' is counted without its terminator, as
     * some servers send texts. */
    out->helpText_len = static_cast<uint32_t>(std::strlen(rec.helpText) + (rec.helpText[0] == '!' ? 0 : 1));
    std::swap(out->helpText_val, rec.helpText);
  }
  // A constant rather than a stored value; GetMultiple sends the same number.
  out->timestamp = 1700000000;
  if (m & 128) std::strncpy(out->owner, rec.owner != nullptr ? rec.owner : "", sizeof out->owner - 1);
  if (m & 256) std::strncpy(out->lastChanged, "Demo", sizeof out->lastChanged - 1);
  if ((m & 64) && rec.changeDiary != nullptr) {
    // The diary length includes the terminator, so "abc" is sent as 4. The '!' rule of the help
    // text does not apply here.
    out->changeDiary_len = static_cast<uint32_t>(std::strlen(rec.changeDiary) + 1);
    std::swap(out->changeDiary_val, rec.changeDiary);
  }
  // Has to follow the swaps: it releases what the mask did not ask for, while the members moved
  // into the reply are no longer in the record.
  FreeRecord(xdr_QzCreateField14In, &rec);
  AddInjectedStatus(call, &out->status);
  return true;
}

/* The attributes of `mask` (set bits) from a set request's members into a
 * stored field, shallow: the caller stores the result before the request
 * goes. */
template <class Members>
void Apply(uint32_t mask, const Members &in, QzCreateField14In *rec) {
  // These bits are numbered differently from those of a get request: 1 is the name here but the
  // field mapping in Get, and 8 is the default value here but the limit there. Mask 9 therefore
  // replaces name and default value and keeps everything else. No bit reaches the data type,
  // schema or id.
  if (mask & 1) rec->fieldName = in.fieldName;
  if (mask & 2) rec->option = in.option;
  if (mask & 4) rec->createMode = in.createMode;
  if (mask & 8) rec->defaultVal = in.defaultVal;
  if (mask & 16) rec->permissions = in.permissions;
  if (mask & 32) rec->limit = in.limit;
  if (mask & 64) rec->dInstanceList = in.dInstanceList;
  if (mask & 128) rec->helpText = in.helpText;
  if (mask & 256) rec->owner = in.owner;
  if (mask & 512) rec->changeDiary = in.changeDiary;
  if (mask & 1024) rec->fieldMap = in.fieldMap;
  if (mask & 2048) rec->fieldOption = in.fieldOption;
}

// The settable attributes in one shape, so that Set and SetMultiple share Change for both
// versions. The pointers still belong to the request. Set fills this by position, so the order of
// the members has to match its initializer.
struct SetMembers {
  char *fieldName;
  uint32_t option, createMode, fieldOption;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  // Held in the version-14 layout, already passed through Stored, so Apply can assign it directly.
  QzFieldLimitStruct14 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText, *owner, *changeDiary;
  QzFieldMappingStruct10 fieldMap;
};

/* Changes one stored field; false when it does not exist. */
bool Change(StandIn &server, const char *schema, uint32_t id, uint32_t mask, const SetMembers &members) {
  QzCreateField14In rec = {};
  const std::string key = Key(schema, id);
  if (!Load(server, key, &rec)) return false;
  // A shallow copy: after Apply it mixes pointers of the loaded record with pointers of the
  // request. It is stored but not freed, since neither kind belongs to it.
  QzCreateField14In merged = rec;
  Apply(mask, members, &merged);
  server.Definitions().Put(kFamily, key, xdr_QzCreateField14In, merged);
  // Releases the loaded values, replaced ones included. It must come after Put, because the merged
  // record still points at those the mask left alone.
  FreeRecord(xdr_QzCreateField14In, &rec);
  return true;
}

template <class In>
bool Set(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<In *>(call.request);
  // The reply of this procedure is nothing but a status list, which is why there is no output
  // record to fill.
  QzStatusList6 *status = StatusOnlyList(call);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->setMask = in->mask;
    // Taken from the request even when the mask does not select the default value.
    seen->setDefaultType = static_cast<int32_t>(in->defaultVal.dataType);
  }
  // All attributes are copied regardless of the mask; Apply picks the selected ones later.
  SetMembers m = {in->fieldName,   in->option,      in->createMode, in->fieldOption, in->defaultVal,
                  in->permissions, Stored(in->limit), in->dInstanceList, in->helpText, in->owner,
                  in->changeDiary, in->fieldMap};
  if (!Change(*call.server, in->schema, in->fieldId, in->mask, m)) AddStatus(status, 2, kNoSuchField, nullptr);
  AddInjectedStatus(call, status);
  return true;
}

// Removes one field. The store's answer to Remove doubles as the existence check, so deleting the
// same id twice reports no such field the second time.
bool Delete(Call &call) {
  auto *in = static_cast<QzDeleteField12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  if (!call.server->Definitions().Remove(kFamily, Key(in->schema, in->fieldId)))
    AddStatus(status, 2, kNoSuchField, nullptr);
  AddInjectedStatus(call, status);
  return true;
}

std::vector<uint32_t> IdsOf(StandIn &server, const char *schema) {
  std::vector<uint32_t> ids;
  // The closing slash keeps schemas with a common beginning apart: "Orders/" matches "Orders/7"
  // but not "Orders2/7".
  const std::string prefix = std::string(schema != nullptr ? schema : "") + "/";
  // Cuts the prefix off and parses the rest: "Orders/7" without its 7 leading characters leaves
  // "7". std::stoul throws when no number follows, so keys of this family have to come from Key.
  for (const std::string &k : server.Definitions().Keys(kFamily, prefix))
    ids.push_back(static_cast<uint32_t>(std::stoul(k.substr(prefix.size()))));
  return ids;
}

// Lists the ids of one schema. A schema without fields gives length 0 with a non-null array.
bool List(Call &call) {
  auto *in = static_cast<QzGetListField12In *>(call.request);
  auto *out = static_cast<QzGetListField12Out *>(call.reply);
  std::vector<uint32_t> ids = IdsOf(*call.server, in->name);
  out->idList.QzInternalIdList_val = Array<uint32_t>(static_cast<uint32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) out->idList.QzInternalIdList_val[i] = ids[i];
  out->idList.QzInternalIdList_len = static_cast<uint32_t>(ids.size());
  AddInjectedStatus(call, &out->status);
  return true;
}

bool ListColumns(Call &call) {
  auto *out = static_cast<QzGetListFieldName12Out *>(call.reply);
  out->fieldList.QzNameList8_val = Array<QzNameType8>(3);
  // The same three names serve as field candidates in FieldCandidates, so both answers describe
  // one table.
  for (int i = 0; i < 3; ++i) std::strcpy(out->fieldList.QzNameList8_val[i], kStandinTableColumns[i]);
  out->fieldList.QzNameList8_len = 3;
  AddInjectedStatus(call, &out->status);
  return true;
}

/* ---- many fields ---- */

/* The limit array of a reply, made on first use. */
QzFieldLimitStruct14 *Room(QzFieldLimitList14 *l, uint32_t n) {
  // Array and length are set together and only once; later calls return the same array, so a
  // caller may ask for it once per element as long as `n` stays the same.
  if (l->QzFieldLimitList14_val == nullptr) *l = QzFieldLimitList14{n, Array<QzFieldLimitStruct14>(n)};
  return l->QzFieldLimitList14_val;
}
// Version-12 twin, chosen by the type of the reply's limit list.
QzFieldLimitStruct12 *Room(QzFieldLimitList12 *l, uint32_t n) {
  if (l->QzFieldLimitList12_val == nullptr) *l = QzFieldLimitList12{n, Array<QzFieldLimitStruct12>(n)};
  return l->QzFieldLimitList12_val;
}

// Reads many fields into parallel lists: entry i of each requested list belongs to the i-th id.
// Lists whose bit is not set are not allocated.
template <class Out>
bool GetMultiple(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<QzGetMultipleFields12In *>(call.request);
  auto *out = static_cast<Out *>(call.reply);
  const uint32_t m = in->mask;
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->getMultipleMask = m;
  }
  std::vector<uint32_t> ids;
  // An empty id list asks for all fields of the schema, in the order the store returns their keys.
  if (in->fieldIdList.QzInternalIdList_len == 0) {
    ids = IdsOf(*call.server, in->schema);
  } else {
    ids.assign(in->fieldIdList.QzInternalIdList_val,
               in->fieldIdList.QzInternalIdList_val + in->fieldIdList.QzInternalIdList_len);
  }
  const auto n = static_cast<uint32_t>(ids.size());
  // Sent whatever the mask says. It starts zeroed, so a field counts as missing until its record
  // has been loaded.
  out->existList = QzBooleanList{n, Array<QzBoolean>(n)};
  // Allocates one reply list of `n` entries if its bit is set. The element type is derived from
  // the pointer passed in, so one lambda serves all these lists.
  auto list = [&](uint32_t bit, auto &l, auto *&val, uint32_t &len) {
    (void)l;
    if (m & bit) {
      val = Array<std::remove_pointer_t<std::remove_reference_t<decltype(val)>>>(n);
      len = n;
    }
  };
  list(1, out->fieldIdList, out->fieldIdList.QzInternalIdList_val, out->fieldIdList.QzInternalIdList_len);
  list(2, out->fieldNameList, out->fieldNameList.QzNameList8_val, out->fieldNameList.QzNameList8_len);
  list(4, out->fieldMapList, out->fieldMapList.QzFieldMappingList10_val, out->fieldMapList.QzFieldMappingList10_len);
  list(8, out->dataTypeList, out->dataTypeList.QzUnsignedIntList_val, out->dataTypeList.QzUnsignedIntList_len);
  list(16, out->optionList, out->optionList.QzUnsignedIntList_val, out->optionList.QzUnsignedIntList_len);
  list(32, out->createModeList, out->createModeList.QzUnsignedIntList_val,
       out->createModeList.QzUnsignedIntList_len);
  list(32768, out->fieldOptionList, out->fieldOptionList.QzUnsignedIntList_val,
       out->fieldOptionList.QzUnsignedIntList_len);
  list(64, out->defaultValList, out->defaultValList.QzValueList_val, out->defaultValList.QzValueList_len);
  list(128, out->permissionList, out->permissionList.QzPermissionListList_val,
       out->permissionList.QzPermissionListList_len);
  // Bit 256, the limits, is not set up with these lists: its element type depends on the version,
  // so Room makes that list.
  list(512, out->dInstanceListList, out->dInstanceListList.QzDisplayInstanceListList_val,
       out->dInstanceListList.QzDisplayInstanceListList_len);
  list(1024, out->helpTextList, out->helpTextList.QzTextStringList_val, out->helpTextList.QzTextStringList_len);
  list(2048, out->timestampList, out->timestampList.QzTimestampList_val, out->timestampList.QzTimestampList_len);
  list(4096, out->ownerList, out->ownerList.QzAccessNameList_val, out->ownerList.QzAccessNameList_len);
  list(8192, out->lastChangedList, out->lastChangedList.QzAccessNameList_val,
       out->lastChangedList.QzAccessNameList_len);
  list(16384, out->changeDiaryList, out->changeDiaryList.QzTextStringList_val,
       out->changeDiaryList.QzTextStringList_len);
  // Moves a text into the reply, counting its terminator: "abc" has length 4. A null text leaves
  // the entry zeroed. Unlike Get, this counts the terminator of texts starting with '!' too.
  auto text = [](char *&from, QzTextString *to) {
    if (from == nullptr) return;
    to->QzTextString_len = static_cast<uint32_t>(std::strlen(from) + 1);
    std::swap(to->QzTextString_val, from);
  };
  for (uint32_t i = 0; i < n; ++i) {
    QzCreateField14In rec = {};
    // Written before the lookup, so a missing field still shows its id beside an exist flag of 0.
    if (m & 1) out->fieldIdList.QzInternalIdList_val[i] = ids[i];
    // A missing field adds no status; the entries at its index just stay zero.
    if (!Load(*call.server, Key(in->schema, ids[i]), &rec)) continue;
    out->existList.QzBooleanList_val[i] = 1;
    if (m & 2) std::strncpy(out->fieldNameList.QzNameList8_val[i], rec.fieldName, sizeof(QzNameType8) - 1);
    if (m & 4) out->fieldMapList.QzFieldMappingList10_val[i] = rec.fieldMap;
    if (m & 8) out->dataTypeList.QzUnsignedIntList_val[i] = rec.dataType;
    if (m & 16) out->optionList.QzUnsignedIntList_val[i] = rec.option;
    if (m & 32) out->createModeList.QzUnsignedIntList_val[i] = rec.createMode;
    if (m & 32768) out->fieldOptionList.QzUnsignedIntList_val[i] = rec.fieldOption;
    if (m & 64) std::swap(out->defaultValList.QzValueList_val[i], rec.defaultVal);
    if (m & 128) std::swap(out->permissionList.QzPermissionListList_val[i], rec.permissions);
    if (m & 512) std::swap(out->dInstanceListList.QzDisplayInstanceListList_val[i], rec.dInstanceList);
    if (m & 1024) text(rec.helpText, &out->helpTextList.QzTextStringList_val[i]);
    if (m & 2048) out->timestampList.QzTimestampList_val[i] = 1700000000;
    if (m & 4096) std::strncpy(out->ownerList.QzAccessNameList_val[i], rec.owner, sizeof(QzAccessNameType) - 1);
    if (m & 8192) std::strcpy(out->lastChangedList.QzAccessNameList_val[i], "Demo");
    if (m & 16384) text(rec.changeDiary, &out->changeDiaryList.QzTextStringList_val[i]);
    if (m & 256) MoveLimit(&rec.limit, &Room(&out->limitList, n)[i]);
    // Frees what was not swapped into the reply, once per round because each loaded record owns
    // its own memory.
    FreeRecord(xdr_QzCreateField14In, &rec);
  }
  // Matters when no requested field was found or none was requested: the limit list is then made
  // here, with `n` zeroed entries, instead of being left out.
  if (m & 256) Room(&out->limitList, n);
  AddInjectedStatus(call, &out->status);
  return true;
}

// Goes on after a missing id and adds one status for each: deleting 1, 2 and 3 when 2 does not
// exist removes the other two and reports a single error.
bool DeleteMultiple(Call &call) {
  auto *in = static_cast<QzDeleteMultipleFields12In *>(call.request);
  QzStatusList6 *status = StatusOnlyList(call);
  for (uint32_t i = 0; i < in->fieldList.QzInternalIdList_len; ++i)
    if (!call.server->Definitions().Remove(kFamily, Key(in->schema, in->fieldList.QzInternalIdList_val[i])))
      AddStatus(status, 2, kNoSuchField, nullptr);
  AddInjectedStatus(call, status);
  return true;
}

// Null when the request's limit list is shorter than its id list, which callers take as no limit
// given.
const QzFieldLimitStruct14 *LimitOf(const QzFieldLimitList14 &l, uint32_t i) {
  return i < l.QzFieldLimitList14_len ? &l.QzFieldLimitList14_val[i] : nullptr;
}
const QzFieldLimitStruct12 *LimitOf(const QzFieldLimitList12 &l, uint32_t i) {
  return i < l.QzFieldLimitList12_len ? &l.QzFieldLimitList12_val[i] : nullptr;
}
// Bounds-checked access to an optional request list: with 2 entries, index 2 gives null, as does a
// null array. Callers then keep their default.
template <class T>
const T *At(const T *array, uint32_t len, uint32_t i) {
  return array != nullptr && i < len ? &array[i] : nullptr;
}
// Null stands for both an entry beyond the list and an entry without text.
char *TextAt(const QzTextStringList &l, uint32_t i) {
  return i < l.QzTextStringList_len ? l.QzTextStringList_val[i].QzTextString_val : nullptr;
}

template <class In>
bool CreateMultiple(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<In *>(call.request);
  auto *out = static_cast<QzCreateMultipleFields13Out *>(call.reply);
  const uint32_t n = in->fieldIdList.QzInternalIdList_len;
  // Holds the types as received, before conversion, and only for fields that came with a limit, so
  // it may be shorter than the id list.
  std::vector<uint32_t> limitTypes;
  out->fieldIdList = QzInternalIdList{n, Array<uint32_t>(n)};
  for (uint32_t i = 0; i < n; ++i) {
    QzCreateField14In rec = {};
    rec.schema = in->schema;
    uint32_t id = in->fieldIdList.QzInternalIdList_val[i];
    // Two zeros in one request get different ids, for example 536870913 and then 536870914,
    // because each field is stored before the next round asks.
    rec.fieldId = id != 0 ? id : NextId(*call.server, in->schema);
    // Stands in for absent names, owners and texts. It is an array rather than a literal because
    // the record's members are plain char pointers; the record is not freed, so static storage is
    // fine.
    static char empty[] = "";
    const auto *name = At(in->fieldNameList.QzNameList8_val, in->fieldNameList.QzNameList8_len, i);
    rec.fieldName = name != nullptr ? const_cast<char *>(*name) : empty;
    if (const auto *p = At(in->fieldMapList.QzFieldMappingList10_val, in->fieldMapList.QzFieldMappingList10_len, i))
      rec.fieldMap = *p;
    rec.dataType = in->dataTypeList.QzUnsignedIntList_val[i];
    rec.option = in->optionList.QzUnsignedIntList_val[i];
    rec.createMode = in->createModeList.QzUnsignedIntList_val[i];
    rec.fieldOption = in->fieldOptionList.QzUnsignedIntList_val[i];
    if (const auto *p = At(in->defaultValList.QzValueList_val, in->defaultValList.QzValueList_len, i))
      rec.defaultVal = *p;
    if (const auto *p = At(in->permissionList.QzPermissionListList_val, in->permissionList.QzPermissionListList_len, i))
      rec.permissions = *p;
    if (const auto *p = LimitOf(in->limitList, i)) {
      rec.limit = Stored(*p);
      limitTypes.push_back(p->dataType);
    }
    if (const auto *p = At(in->dInstanceListList.QzDisplayInstanceListList_val,
                           in->dInstanceListList.QzDisplayInstanceListList_len, i))
      rec.dInstanceList = *p;
    rec.helpText = TextAt(in->helpTextList, i) != nullptr ? TextAt(in->helpTextList, i) : empty;
    const auto *owner = At(in->ownerList.QzAccessNameList_val, in->ownerList.QzAccessNameList_len, i);
    rec.owner = owner != nullptr ? const_cast<char *>(*owner) : empty;
    rec.changeDiary = TextAt(in->changeDiaryList, i) != nullptr ? TextAt(in->changeDiaryList, i) : empty;
    call.server->Definitions().Put(kFamily, Key(in->schema, rec.fieldId), xdr_QzCreateField14In, rec);
    // Keeps the position of the request, so the caller can match a chosen id to the field it sent.
    out->fieldIdList.QzInternalIdList_val[i] = rec.fieldId;
  }
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->createdLimitTypes = limitTypes;
    ++seen->createMultipleCalls;
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

// Changes many fields, each with its own mask and its own status list, so one missing field does
// not stop the others.
template <class In>
bool SetMultiple(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<In *>(call.request);
  auto *out = static_cast<QzSetMultipleFields13Out *>(call.reply);
  const uint32_t n = in->fieldIdList.QzInternalIdList_len;
  std::vector<uint32_t> masks;
  // The zeroed lists are empty ones, which is what a field changed without error returns.
  out->statusListList = QzStatusListList6{n, Array<QzStatusList6>(n)};
  for (uint32_t i = 0; i < n; ++i) {
    // A field without a mask entry gets 0: nothing is changed, but Change still looks it up, so a
    // missing one is still reported.
    const uint32_t mask = i < in->maskList.QzUnsignedIntList_len ? in->maskList.QzUnsignedIntList_val[i] : 0;
    masks.push_back(mask);
    SetMembers m = {};
    if (const auto *p = At(in->fieldNameList.QzNameList8_val, in->fieldNameList.QzNameList8_len, i))
      m.fieldName = const_cast<char *>(*p);
    // A list too short for this field yields 0, which is stored only if the mask selects that
    // attribute.
    auto word = [&](const QzUnsignedIntList &l) { return i < l.QzUnsignedIntList_len ? l.QzUnsignedIntList_val[i] : 0; };
    m.option = word(in->optionList);
    m.createMode = word(in->createModeList);
    m.fieldOption = word(in->fieldOptionList);
    if (const auto *p = At(in->defaultValList.QzValueList_val, in->defaultValList.QzValueList_len, i))
      m.defaultVal = *p;
    if (const auto *p = At(in->permissionList.QzPermissionListList_val, in->permissionList.QzPermissionListList_len, i))
      m.permissions = *p;
    if (const auto *p = LimitOf(in->limitList, i)) m.limit = Stored(*p);
    if (const auto *p = At(in->dInstanceListList.QzDisplayInstanceListList_val,
                           in->dInstanceListList.QzDisplayInstanceListList_len, i))
      m.dInstanceList = *p;
    m.helpText = TextAt(in->helpTextList, i);
    if (const auto *p = At(in->ownerList.QzAccessNameList_val, in->ownerList.QzAccessNameList_len, i))
      m.owner = const_cast<char *>(*p);
    m.changeDiary = TextAt(in->changeDiaryList, i);
    if (const auto *p = At(in->fieldMapList.QzFieldMappingList10_val, in->fieldMapList.QzFieldMappingList10_len, i))
      m.fieldMap = *p;
    if (!Change(*call.server, in->schema, in->fieldIdList.QzInternalIdList_val[i], mask, m))
      AddStatus(&out->statusListList.QzStatusListList6_val[i], 2, kNoSuchField, nullptr);
  }
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->setMasks = masks;
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

/* ---- external candidates and entry points ---- */

bool SchemaCandidates(Call &call) {
  auto *in = static_cast<QzGetListExtSchemaCandidates12In *>(call.request);
  auto *out = static_cast<QzGetListExtSchemaCandidates12Out *>(call.reply);
  // Only type 3 gets a candidate, a single view; for other types the handler leaves the list alone
  // and still succeeds.
  if (in->schemaType == 3) {
    auto *one = Array<QzCompoundSchema12>(1);
    one->schemaType = 3;
    std::strcpy(one->QzCompoundSchema12_u.view.tableName, "T_VIEW");
    std::strcpy(one->QzCompoundSchema12_u.view.keyField, "ID");
    out->schema = QzCompoundSchemaList12{1, one};
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

template <class Out>
bool FieldCandidates(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<QzGetMultipleExtFieldCandidates12In *>(call.request);
  auto *out = static_cast<Out *>(call.reply);
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    // The view part of the union is meaningful only for type 3, so other types are noted as an
    // empty name instead of reading it.
    seen->candidateTable = in->schema.schemaType == 3 ? in->schema.QzCompoundSchema12_u.view.tableName : "";
  }
  const uint32_t n = 3;
  out->fieldMapping = QzFieldMappingList10{n, Array<QzFieldMappingStruct10>(n)};
  out->dataType = QzUnsignedIntList{n, Array<uint32_t>(n)};
  Room(&out->limitList, n);
  for (uint32_t i = 0; i < n; ++i) {
    // Selects the view part of the mapping union, which the next statement fills.
    out->fieldMapping.QzFieldMappingList10_val[i].fieldType = 3;
    std::strcpy(out->fieldMapping.QzFieldMappingList10_val[i].QzFieldMappingStruct10_u.view.fieldName,
                kStandinTableColumns[i]);
    out->dataType.QzUnsignedIntList_val[i] = 4;
    // Room returns the array made before the loop. The limit's type repeats the data type sent for
    // the same column.
    Room(&out->limitList, n)[i].dataType = 4;
  }
  AddInjectedStatus(call, &out->status);
  return true;
}

// Answers with two fixed entry points, index 0 "Home" and index 1 "Admin". Names and types are
// always sent, the remaining lists by mask bit: mask 9 adds the labels and the group lists.
bool EntryPoints(Call &call, FieldsSeen *seen) {
  auto *in = static_cast<QzGetMultipleEntryPoints12In *>(call.request);
  auto *out = static_cast<QzGetMultipleEntryPoints12Out *>(call.reply);
  const uint32_t m = in->mask;
  if (seen != nullptr) {
    std::lock_guard<std::mutex> hold(seen->lock);
    seen->entryPointMask = m;
    seen->entryPointVuiType = in->vuiType;
  }
  static const char *const kNames[2] = {"Home", "Admin"};
  const uint32_t n = 2;
  out->entryPointNameList = QzNameList8{n, Array<QzNameType8>(n)};
  out->entryPointTypeList = QzUnsignedIntList{n, Array<uint32_t>(n)};
  // Fills a list with prefix plus name: "Label " and "Home" give "Label Home" with length 11,
  // terminator included. The text is duplicated because the local string ends with each round.
  auto texts = [&](QzTextStringList *list, const char *prefix) {
    *list = QzTextStringList{n, Array<QzTextString>(n)};
    for (uint32_t i = 0; i < n; ++i) {
      std::string t = std::string(prefix) + kNames[i];
      list->QzTextStringList_val[i] = QzTextString{static_cast<uint32_t>(t.size() + 1), strdup(t.c_str())};
    }
  };
  for (uint32_t i = 0; i < n; ++i) {
    std::strcpy(out->entryPointNameList.QzNameList8_val[i], kNames[i]);
    out->entryPointTypeList.QzUnsignedIntList_val[i] = i + 1;
  }
  if (m & 1) texts(&out->entryPointDLabelList, "Label ");
  if (m & 8) {
    // Only "Home" gets a group; the zeroed entry of "Admin" remains an empty list, so a caller
    // sees both cases.
    out->groupListList = QzPermissionListList{n, Array<QzPermissionList>(n)};
    auto *perm = Array<QzPermissionStruct>(1);
    *perm = QzPermissionStruct{3, 1};
    out->groupListList.QzPermissionListList_val[0] = QzPermissionList{1, perm};
  }
  if (m & 16) {
    out->ownerObjListList = QzContainerOwnerObjListList{n, Array<QzContainerOwnerObjList8>(n)};
    auto *owner = Array<QzContainerOwnerObj8>(1);
    owner->type = 2;
    std::strcpy(owner->ownerName, "Tickets");
    // Here the entry goes to index 1, so "Admin" has an owner and "Home" has none.
    out->ownerObjListList.QzContainerOwnerObjListList_val[1] = QzContainerOwnerObjList8{1, owner};
  }
  if (m & 32) texts(&out->descriptionList, "About ");
  if (m & 64) {
    out->referencesList = QzReferenceListList{n, Array<QzReferenceList8>(n)};
    auto *ref = Array<QzReferenceStruct8>(1);
    ref->label = strdup("guide");
    ref->description = strdup("a guide");
    ref->type = 7;
    std::strcpy(ref->reference.QzReferenceUnion8_u.name, "Guide1");
    // The one reference belongs to "Home"; the list of "Admin" stays empty.
    out->referencesList.QzReferenceListList_val[0] = QzReferenceList8{1, ref};
  }
  if (m & 128) texts(&out->helpTextList, "Help ");
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

// Registers the handlers. `seen` may be null, in which case nothing is noted; otherwise the
// handlers keep the pointer, so it has to outlive their use by the server.
void ServeFieldsCalls(StandIn &server, FieldsSeen *seen) {
  // Version 14 and above use the version-14 layout and anything lower the older one. The handlers
  // registered without such a choice use one layout for all versions.
  server.Serve(Procedure("qzgetfield"), [seen](Call &c) {
    return c.version >= 14 ? Get<QzGetField14Out>(c, seen) : Get<QzGetField12Out>(c, seen);
  });
  server.Serve(Procedure("qzsetfield"), [seen](Call &c) {
    return c.version >= 14 ? Set<QzSetField14In>(c, seen) : Set<QzSetField12In>(c, seen);
  });
  server.Serve(Procedure("qzcreatefield"), [](Call &c) {
    return c.version >= 14 ? Create<QzCreateField14In>(c) : Create<QzCreateField12In>(c);
  });
  server.Serve(Procedure("qzgetlistfield"), List);
  server.Serve(Procedure("qzdeletefield"), Delete);
  server.Serve(Procedure("qzdeletemultiplefields"), DeleteMultiple);
  server.Serve(Procedure("qzgetlistfieldname"), ListColumns);
  server.Serve(Procedure("qzgetmultiplefields"), [seen](Call &c) {
    return c.version >= 14 ? GetMultiple<QzGetMultipleFields14Out>(c, seen)
                           : GetMultiple<QzGetMultipleFields12Out>(c, seen);
  });
  server.Serve(Procedure("qzgetlistextschemacandidates"), SchemaCandidates);
  server.Serve(Procedure("qzgetmultipleextfieldcandidates"), [seen](Call &c) {
    return c.version >= 14 ? FieldCandidates<QzGetMultipleExtFieldCandidates14Out>(c, seen)
                           : FieldCandidates<QzGetMultipleExtFieldCandidates12Out>(c, seen);
  });
  server.Serve(Procedure("qzgetmultipleentrypoints"), [seen](Call &c) { return EntryPoints(c, seen); });
  // The older layout for creating and setting many fields is the version-13 one, not version 12 as
  // for single fields.
  server.Serve(Procedure("qzcreatemultiplefields"), [seen](Call &c) {
    return c.version >= 14 ? CreateMultiple<QzCreateMultipleFields14In>(c, seen)
                           : CreateMultiple<QzCreateMultipleFields13In>(c, seen);
  });
  server.Serve(Procedure("qzsetmultiplefields"), [seen](Call &c) {
    return c.version >= 14 ? SetMultiple<QzSetMultipleFields14In>(c, seen)
                           : SetMultiple<QzSetMultipleFields13In>(c, seen);
  });
}

}  // namespace standin
