/*
 * The record converters between protocol generations over decoded records:
 * a record of version 11, 12, 13 or 14 decoded from the input as a stub
 * (or the stand-in) decodes it, converted the way the mapping steps and the
 * stand-in convert it, then released the way they release it: by the
 * converter's own release routine, or by a Clean routine (twice: a second
 * call frees nothing) on one record and the other record released whole.
 * Under ASan a member freed twice or left behind fails the run.
 *
 * Input: a byte choosing the record (families between versions 11 and 12
 * from the converter library's table, then the hand-listed conversions
 * between versions 12, 13 and 14), a byte choosing how it is converted and
 * released (and the code sets), then the record's XDR bytes.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/clean_11.h"
#include "apisrv/clean_12.h"
#include "apisrv/clean_13_14.h"
#include "apisrv/convert_12_14.h"
#include "apisrv/families_11.h"
#include "fuzz_support.h"

namespace {

using qz::apisrv::Family;
using CleanFn = int (*)(void *);
using ConvertFn = uint32_t (*)(void *, void *);

template <class T>
XdrProc P(XdrBool (*xdr)(XdrStream *, T *)) {
  return reinterpret_cast<XdrProc>(xdr);
}
template <class T>
CleanFn C(int (*clean)(T *)) {
  return reinterpret_cast<CleanFn>(clean);
}
template <class S, class D>
ConvertFn V(uint32_t (*convert)(S *, D *)) {
  return reinterpret_cast<ConvertFn>(convert);
}

/* The Clean routine of a record, by its XDR routine. */
struct CleanRow {
  XdrProc record;
  CleanFn clean;
};

const std::vector<CleanRow> &CleanRows() {
  static const std::vector<CleanRow> rows = {
#define QZ_CLEAN11(name, Record) {P(xdr_##Record), C(CleanV11Qz##name)},
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11
      {P(xdr_QzBulkEntry11In), C(CleanV11QzBulkEntryIn)},
      {P(xdr_QzBulkEntry11Out), C(CleanV11QzBulkEntryOut)},
#define QZ_V11_IN(F) {P(xdr_Qz##F##12In), C(CleanV12Qz##F##In)},
#define QZ_V11_OUT(F) {P(xdr_Qz##F##12Out), C(CleanV12Qz##F##Out)},
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_IN(F)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_OUT(F)
#define QZ_V11_IN_HAND(F) QZ_V11_IN(F)
#define QZ_V11_OUT_HAND(F) QZ_V11_OUT(F)
#include "apisrv/families_11.def"
  };
  return rows;
}

CleanFn CleanOf(XdrProc record) {
  for (const CleanRow &r : CleanRows()) {
    if (r.record == record) return r.clean;
  }
  return nullptr;
}

/* A conversion between versions 12, 13 and 14 with the Clean routine of
 * the record that holds members alone afterwards: a reply lowered cleans
 * its (newer) source, a request lifted its (newer) destination; the other
 * record is then released whole. */
struct Step {
  XdrProc source;
  size_t sourceSize;
  XdrProc destination;
  size_t destinationSize;
  ConvertFn convert;
  CleanFn clean;
  bool cleanSource;
};

#define QZ_LOWER(Src, Dst, convert, clean) \
  {P(xdr_##Src), sizeof(Src), P(xdr_##Dst), sizeof(Dst), V(convert), C(clean), true}
#define QZ_LIFT(Src, Dst, convert, clean) \
  {P(xdr_##Src), sizeof(Src), P(xdr_##Dst), sizeof(Dst), V(convert), C(clean), false}

const Step kSteps[] = {
    QZ_LOWER(QzGetActiveLink13Out, QzGetActiveLink12Out, V13ToV12QzGetActiveLinkOut, CleanV13QzGetActiveLinkOut),
    QZ_LOWER(QzGetMultipleActiveLinks13Out, QzGetMultipleActiveLinks12Out, V13ToV12QzGetMultipleActiveLinksOut,
             CleanV13QzGetMultipleActiveLinksOut),
    QZ_LOWER(QzGetFilter13Out, QzGetFilter12Out, V13ToV12QzGetFilterOut, CleanV13QzGetFilterOut),
    QZ_LOWER(QzGetMultipleFilters13Out, QzGetMultipleFilters12Out, V13ToV12QzGetMultipleFiltersOut,
             CleanV13QzGetMultipleFiltersOut),
    QZ_LOWER(QzGetActiveLink14Out, QzGetActiveLink13Out, V14ToV13QzGetActiveLinkOut, CleanV14QzGetActiveLinkOut),
    QZ_LOWER(QzGetMultipleActiveLinks14Out, QzGetMultipleActiveLinks13Out, V14ToV13QzGetMultipleActiveLinksOut,
             CleanV14QzGetMultipleActiveLinksOut),
    QZ_LOWER(QzGetField14Out, QzGetField12Out, V14ToV12QzGetFieldOut, CleanV14QzGetFieldOut),
    QZ_LOWER(QzGetMultipleFields14Out, QzGetMultipleFields12Out, V14ToV12QzGetMultipleFieldsOut,
             CleanV14QzGetMultipleFieldsOut),
    QZ_LOWER(QzGetSchema14Out, QzGetSchema12Out, V14ToV12QzGetSchemaOut, CleanV14QzGetSchemaOut),
    QZ_LOWER(QzGetMultipleSchemas14Out, QzGetMultipleSchemas12Out, V14ToV12QzGetMultipleSchemasOut,
             CleanV14QzGetMultipleSchemasOut),
    QZ_LOWER(QzGetMultipleExtFieldCandidates14Out, QzGetMultipleExtFieldCandidates12Out,
             V14ToV12QzGetMultipleExtFieldCandidatesOut, CleanV14QzGetMultipleExtFieldCandidatesOut),
    QZ_LIFT(QzCreateField12In, QzCreateField14In, V12ToV14QzCreateFieldIn, CleanV14QzCreateFieldIn),
    QZ_LIFT(QzSetField12In, QzSetField14In, V12ToV14QzSetFieldIn, CleanV14QzSetFieldIn),
    QZ_LIFT(QzCreateSchema12In, QzCreateSchema14In, V12ToV14QzCreateSchemaIn, CleanV14QzCreateSchemaIn),
    QZ_LIFT(QzSetSchema12In, QzSetSchema14In, V12ToV14QzSetSchemaIn, CleanV14QzSetSchemaIn),
    QZ_LIFT(QzCreateMultipleFields13In, QzCreateMultipleFields14In, V13ToV14QzCreateMultipleFieldsIn,
            CleanV14QzCreateMultipleFieldsIn),
    QZ_LIFT(QzSetMultipleFields13In, QzSetMultipleFields14In, V13ToV14QzSetMultipleFieldsIn,
            CleanV14QzSetMultipleFieldsIn),
    QZ_LIFT(QzCreateActiveLink13In, QzCreateActiveLink14In, V13ToV14QzCreateActiveLinkIn,
            CleanV14QzCreateActiveLinkIn),
    QZ_LIFT(QzSetActiveLink13In, QzSetActiveLink14In, V13ToV14QzSetActiveLinkIn, CleanV14QzSetActiveLinkIn),
    QZ_LIFT(QzCreateActiveLink12In, QzCreateActiveLink13In, V12ToV13QzCreateActiveLinkIn,
            CleanV13QzCreateActiveLinkIn),
};

/* A zeroed record decoded from the input; false (everything released)
 * when the bytes do not decode. */
bool Decode(XdrProc proc, std::vector<char> *record, const uint8_t *data, size_t length) {
  XdrStream x;
  slxdrmem_create(nullptr, &x, reinterpret_cast<char *>(const_cast<uint8_t *>(data)),
                  static_cast<uint32_t>(length), XDR_DECODE);
  bool ok = proc(&x, record->data()) != 0;
  qz::rpc::XdrDestroy(&x);
  if (!ok) slxdr_free(nullptr, proc, record->data());
  return ok;
}

void Free(XdrProc proc, std::vector<char> *record) { slxdr_free(nullptr, proc, record->data()); }

/* A family between versions 11 and 12. Modes: 0 lift (11 to 12) and 1
 * lower (12 to 11), each destination released by the family's own release
 * routine and the source whole; 2 the version-12 record cleaned and the
 * version-11 record released whole (requests lifted, replies lowered, as
 * the stand-in does); 3 the version-11 record cleaned and the version-12
 * record released whole, either way. */
void RunFamily(const Family &f, uint8_t mode, const uint8_t *data, size_t length) {
  std::vector<char> r11(f.size11), r12(f.size12);
  const unsigned how = mode & 3;
  const bool up = how == 0 || (how == 2 && !f.reply) || (how == 3 && (mode & 4) == 0);
  std::vector<char> &source = up ? r11 : r12;
  std::vector<char> &destination = up ? r12 : r11;
  XdrProc sourceProc = up ? f.record11 : f.record12;
  if (!Decode(sourceProc, &source, data, length)) return;
  const uint32_t rc = up ? f.up(source.data(), destination.data()) : f.down(source.data(), destination.data());
  CleanFn clean = how == 2 ? CleanOf(f.record12) : how == 3 ? CleanOf(f.record11) : nullptr;
  if (rc != kConvertOk || clean == nullptr) {
    if (up) {
      f.releaseUp(destination.data());
    } else {
      f.releaseDown(destination.data());
    }
    Free(sourceProc, &source);
    return;
  }
  std::vector<char> &cleaned = how == 2 ? r12 : r11;
  std::vector<char> &whole = how == 2 ? r11 : r12;
  for (int i = 0; i < 2; ++i) clean(cleaned.data());
  Free(how == 2 ? f.record11 : f.record12, &whole);
}

void RunStep(const Step &s, const uint8_t *data, size_t length) {
  std::vector<char> source(s.sourceSize), destination(s.destinationSize);
  if (!Decode(s.source, &source, data, length)) return;
  const uint32_t rc = s.convert(source.data(), destination.data());
  if (rc != kConvertOk) {
    // What a failed conversion built stays with its destination, which
    // shares nothing yet.
    Free(s.source, &source);
    return;
  }
  for (int i = 0; i < 2; ++i) s.clean(s.cleanSource ? source.data() : destination.data());
  Free(s.cleanSource ? s.destination : s.source, s.cleanSource ? &destination : &source);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  size_t count = 0;
  const Family *families = qz::apisrv::Families11(&count);
  std::vector<const Family *> built;
  built.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (families[i].up != nullptr && families[i].down != nullptr) built.push_back(&families[i]);
  }
  const size_t choices = built.size() + sizeof kSteps / sizeof kSteps[0];
  const size_t pick = data[0] % choices;
  qzfuzz::UseCodeSets(data[1] >> 4);
  if (pick < built.size()) {
    RunFamily(*built[pick], data[1], data + 2, size - 2);
  } else {
    RunStep(kSteps[pick - built.size()], data + 2, size - 2);
  }
  return 0;
}
