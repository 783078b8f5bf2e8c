/*
 * The in-server wire routines of buffers, view and vendor forms, buffer
 * replies, imports and support files: the bytes of the shared routines for
 * the same records, round trips, the eight-byte places of the imports left
 * alone, every cut and every failed allocation of a decode released whole,
 * and byte counts larger than what arrived refused before anything is
 * allocated for them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "base/qz_alloc.h"
#include "qzi_frame.h"
#include "inserver_wire.h"
#include "inserver_wire_variants.h"
#include "qzapi_types.h"

namespace {

namespace in = qzi::inserver;

using Bytes = std::string;

Bytes Encode(XdrProc proc, void *record) {
  std::vector<char> buffer(16384);
  XdrStream xdrs;
  slxdrmem_create(nullptr, &xdrs, buffer.data(), static_cast<uint32_t>(buffer.size()), XDR_ENCODE);
  if (!proc(&xdrs, record)) return Bytes();
  return Bytes(buffer.data(), buffer.size() - static_cast<size_t>(xdrs.remaining));
}

bool Decode(XdrProc proc, const Bytes &bytes, void *record) {
  Bytes copy = bytes;
  XdrStream xdrs;
  slxdrmem_create(nullptr, &xdrs, copy.data(), static_cast<uint32_t>(copy.size()), XDR_DECODE);
  return proc(&xdrs, record) != 0;
}

void Free(XdrProc proc, void *record) { slxdr_free(nullptr, proc, record); }

template <class F>
XdrProc P(F f) {
  return reinterpret_cast<XdrProc>(f);
}

/* What the samples point at: five bytes with a NUL and a high byte inside
 * (not a whole number of units), a status entry, a structure item. */
char gBytes[] = {'a', '\0', '\xff', 'b', 'c'};
constexpr uint32_t kBytesLength = sizeof gBytes;
char gText[] = "Entry does not exist";
char gAppended[] = "HPD:Help Desk";
char gUser[] = "Demo";
QzStatusStruct gStatus = {2, 302, gText};
QzStatusStruct6 gStatus6 = {2, 302, gText, gAppended};
QzStructItemStruct gItem = {1, "Help Desk"};
char gSelected[] = "Status";
QzTextString gSelectedList[] = {{sizeof gSelected, gSelected}};
QzStructItemStruct8 gItem8 = {1, "Help Desk", {1, gSelectedList}};

template <size_t N>
void SetUser(char (&name)[N]) {
  std::strcpy(name, gUser);
}
void SetUser(char *&name) { name = gUser; }

template <class Control>
void FillControl(Control *control) {
  control->cacheId = 7;
  control->operationTime = 1700000000;
  SetUser(control->user);
}
void FillStatus(QzStatusList *list) { *list = {1, &gStatus}; }
void FillStatus(QzStatusList6 *list) { *list = {1, &gStatus6}; }
void FillItems(QzStructItemList *list) { *list = {1, &gItem}; }
void FillItems(QzStructItemList8 *list) { *list = {1, &gItem8}; }

template <class T>
void FillBufferReply(void *p) {
  auto *r = static_cast<T *>(p);
  FillControl(&r->control);
  r->outputBuf_len = kBytesLength;
  r->outputBuf_val = gBytes;
  FillStatus(&r->status);
}

template <class T>
void FillSupportFile(void *p) {
  FillBufferReply<T>(p);
  static_cast<T *>(p)->timestamp = 1600000000;
}

template <class T>
void FillImport(void *p) {
  auto *r = static_cast<T *>(p);
  FillControl(&r->control);
  FillItems(&r->structList);
  r->importBuf_len = kBytesLength;
  r->importBuf_val = gBytes;
  if constexpr (!std::is_same_v<T, QzImport6In>) r->importOption = 3;
}

template <class T>
void FillUnImport(void *p) {
  auto *r = static_cast<T *>(p);
  FillControl(&r->control);
  FillItems(&r->structList);
  r->unImportBuf_len = kBytesLength;
  r->unImportBuf_val = gBytes;
  r->unImportOption = 2;
}

void FillSetCreateSupportFile(void *p) {
  auto *r = static_cast<QzSetCreateSupportFile5In *>(p);
  FillControl(&r->control);
  r->fileType = 1;
  r->name = gUser;
  r->id2 = 536870913;
  r->fileId = 4;
  r->importBuf_len = kBytesLength;
  r->importBuf_val = gBytes;
}

void FillBuffer(void *p) { *static_cast<QzBufStruct8 *>(p) = {kBytesLength, gBytes}; }

template <class T>
void FillSchema(void *p) {
  auto *r = static_cast<T *>(p);
  std::strcpy(r->tableName, "dbo.remote_orders");
  if constexpr (std::is_same_v<T, QzViewSchema12>) {
    std::strcpy(r->keyField, "order_id");
  } else {
    std::strcpy(r->vendorName, "ODBC");
  }
}

/* The oldest buffer replies have no shared record: the shared routines of
 * their members in the same order stand in for one. */
template <class T>
XdrBool SharedMembersOf(XdrStream *xdrs, T *r) {
  XdrBool control = 0;
  if constexpr (std::is_same_v<T, in::QzStatusBufferOut>) {
    control = xdr_QzControlStruct(xdrs, &r->control);
  } else {
    control = xdr_QzControlStruct2(xdrs, &r->control);
  }
  return control && qz_xdr_bytes(xdrs, &r->outputBuf_val, &r->outputBuf_len, UINT32_MAX) &&
         xdr_QzStatusList(xdrs, &r->status);
}

struct Sample {
  const char *name;
  XdrProc proc; /* the in-server routine */
  size_t size;
  void (*fill)(void *);
  XdrProc shared; /* the shared routine of the same shape */
  size_t sharedSize;
  void (*sharedFill)(void *);
  bool counted; /* carries gBytes behind their count */
};

#define SAMPLE(T, Fill) {#T, P(in::xdr_##T), sizeof(T), Fill<T>, P(xdr_##T), sizeof(T), Fill<T>, true}
#define IMPORT_SAMPLE(T) \
  {#T, P(in::xdr_##T), sizeof(in::T), FillImport<in::T>, P(xdr_##T), sizeof(T), FillImport<T>, true}
#define OLD_SAMPLE(T)                                                                                        \
  {#T, P(in::xdr_##T), sizeof(in::T), FillBufferReply<in::T>, P(SharedMembersOf<in::T>), sizeof(in::T), \
   FillBufferReply<in::T>, true}

std::vector<Sample> Samples() {
  return {
      {"QzBufStruct8", P(in::xdr_QzBufStruct8), sizeof(QzBufStruct8), FillBuffer, P(xdr_QzBufStruct8),
       sizeof(QzBufStruct8), FillBuffer, true},
      {"QzViewSchema12", P(in::xdr_QzViewSchema12), sizeof(QzViewSchema12), FillSchema<QzViewSchema12>,
       P(xdr_QzViewSchema12), sizeof(QzViewSchema12), FillSchema<QzViewSchema12>, false},
      {"QzVendorSchema12", P(in::xdr_QzVendorSchema12), sizeof(QzVendorSchema12), FillSchema<QzVendorSchema12>,
       P(xdr_QzVendorSchema12), sizeof(QzVendorSchema12), FillSchema<QzVendorSchema12>, false},
      OLD_SAMPLE(QzStatusBufferOut),
      OLD_SAMPLE(QzStatusBuffer2Out),
      SAMPLE(QzStatusBuffer6Out, FillBufferReply),
      SAMPLE(QzStatusBuffer11Out, FillBufferReply),
      SAMPLE(QzStatusBuffer12Out, FillBufferReply),
      SAMPLE(QzImport6In, FillImport),
      IMPORT_SAMPLE(QzImport7In),
      IMPORT_SAMPLE(QzImport8In),
      IMPORT_SAMPLE(QzImport11In),
      IMPORT_SAMPLE(QzImport12In),
      SAMPLE(QzUnImportIn, FillUnImport),
      SAMPLE(QzUnImport11In, FillUnImport),
      SAMPLE(QzUnImport12In, FillUnImport),
      SAMPLE(QzGetSupportFile5Out, FillSupportFile),
      SAMPLE(QzGetSupportFile6Out, FillSupportFile),
      SAMPLE(QzGetSupportFile11Out, FillSupportFile),
      SAMPLE(QzGetSupportFile12Out, FillSupportFile),
      {"QzSetCreateSupportFile5In", P(in::xdr_QzSetCreateSupportFile5In), sizeof(QzSetCreateSupportFile5In),
       FillSetCreateSupportFile, P(xdr_QzSetCreateSupportFile5In), sizeof(QzSetCreateSupportFile5In),
       FillSetCreateSupportFile, true},
  };
}
#undef SAMPLE
#undef IMPORT_SAMPLE
#undef OLD_SAMPLE

Bytes EncodeSample(const Sample &s, bool shared) {
  std::vector<char> record(shared ? s.sharedSize : s.size, 0);
  (shared ? s.sharedFill : s.fill)(record.data());
  return Encode(shared ? s.shared : s.proc, record.data());
}

TEST(InServerWireVariants, EncodeToTheSharedBytesAndRoundTrip) {
  qzi::ThreadContext();
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    const Bytes wire = EncodeSample(s, false);
    ASSERT_FALSE(wire.empty());
    EXPECT_EQ(wire, EncodeSample(s, true));
    std::vector<char> back(s.size, 0);
    ASSERT_TRUE(Decode(s.proc, wire, back.data()));
    EXPECT_EQ(Encode(s.proc, back.data()), wire);
    Free(s.proc, back.data());
  }
}

/* The shared guards write into the place they are handed; the in-server
 * hooks leave the import's places as the host left them. */
TEST(InServerWireVariants, ImportsKeepTheirEightBytePlacesAroundTheBytes) {
  static_assert(sizeof(in::QzImport12In::guardOn) == 8 && sizeof(in::QzImport12In::guardOff) == 8);
  static_assert(offsetof(in::QzImport12In, importBuf_len) == offsetof(in::QzImport12In, guardOn) + 8);
  static_assert(offsetof(in::QzImport12In, guardOff) >= offsetof(in::QzImport12In, importBuf_val) + sizeof(char *));
  static_assert(offsetof(in::QzImport12In, importOption) == offsetof(in::QzImport12In, guardOff) + 8);
  qzi::ThreadContext();
  constexpr uint64_t kMark = 0xA5A5A5A5A5A5A5A5u;
  in::QzImport12In request = {};
  FillImport<in::QzImport12In>(&request);
  request.guardOn = request.guardOff = kMark;
  const Bytes wire = Encode(P(in::xdr_QzImport12In), &request);
  ASSERT_FALSE(wire.empty());
  EXPECT_EQ(request.guardOn, kMark);
  EXPECT_EQ(request.guardOff, kMark);
  in::QzImport12In back = {};
  back.guardOn = back.guardOff = kMark;
  ASSERT_TRUE(Decode(P(in::xdr_QzImport12In), wire, &back));
  EXPECT_EQ(back.guardOn, kMark);
  EXPECT_EQ(back.guardOff, kMark);
  EXPECT_EQ(back.importOption, 3u);
  ASSERT_EQ(back.importBuf_len, kBytesLength);
  EXPECT_EQ(Bytes(back.importBuf_val, back.importBuf_len), Bytes(gBytes, kBytesLength));
  Free(P(in::xdr_QzImport12In), &back);
  EXPECT_EQ(back.importBuf_val, nullptr);
}

/* Every cut of every encoding, and each allocation of a whole decode
 * failing in turn, fails the decode; free mode then releases what was
 * built (the sanitizer build reports anything left). */
TEST(InServerWireVariants, BrokenDecodesReleaseWhatTheyBuilt) {
  qzi::ThreadContext();
  for (const Sample &s : Samples()) {
    SCOPED_TRACE(s.name);
    const Bytes wire = EncodeSample(s, false);
    std::vector<char> back(s.size, 0);
    // The long table names are cut near both ends and every 1021 bytes between.
    for (size_t cut = 0; cut < wire.size(); cut += (cut < 64 || cut + 300 > wire.size() ? 1 : 1021)) {
      std::fill(back.begin(), back.end(), 0);
      EXPECT_FALSE(Decode(s.proc, wire.substr(0, cut), back.data())) << "cut " << cut;
      Free(s.proc, back.data());
    }
    std::fill(back.begin(), back.end(), 0);
    qz::SetAllocFailAt(0);
    ASSERT_TRUE(Decode(s.proc, wire, back.data()));
    const long allocations = qz::AllocCallCount();
    Free(s.proc, back.data());
    for (long n = 1; n <= allocations; ++n) {
      std::fill(back.begin(), back.end(), 0);
      qz::SetAllocFailAt(n);
      const bool decoded = Decode(s.proc, wire, back.data());
      qz::SetAllocFailAt(0);
      EXPECT_FALSE(decoded) << "allocation " << n;
      Free(s.proc, back.data());
    }
  }
}

/* The encoding with the byte count replaced by `count` and cut a few
 * bytes after it. */
Bytes WithCount(const Bytes &wire, uint32_t count) {
  const Bytes counted = Bytes("\0\0\0\5", 4) + Bytes(gBytes, kBytesLength);
  const size_t at = wire.find(counted);
  if (at == Bytes::npos) return Bytes();
  const char word[4] = {static_cast<char>(count >> 24), static_cast<char>(count >> 16),
                        static_cast<char>(count >> 8), static_cast<char>(count)};
  return wire.substr(0, at) + Bytes(word, 4) + (count == 0 ? Bytes() : Bytes(gBytes, kBytesLength));
}

/* A count far beyond the bytes that came is refused before anything is
 * allocated for it: the decode makes exactly the allocations of one whose
 * count is 0 and which breaks off right after it. */
TEST(InServerWireVariants, ByteCountsBeyondWhatArrivedAllocateNothing) {
  qzi::ThreadContext();
  for (const Sample &s : Samples()) {
    if (!s.counted) continue;
    SCOPED_TRACE(s.name);
    const Bytes wire = EncodeSample(s, false);
    const Bytes empty = WithCount(wire, 0);
    ASSERT_FALSE(empty.empty());
    std::vector<char> back(s.size, 0);
    qz::SetAllocFailAt(0);
    Decode(s.proc, empty, back.data());
    const long before = qz::AllocCallCount();
    Free(s.proc, back.data());
    for (uint32_t count : {0xFFFFFFFFu, 0x40000000u, kBytesLength + 1}) {
      std::fill(back.begin(), back.end(), 0);
      qz::SetAllocFailAt(0);
      EXPECT_FALSE(Decode(s.proc, WithCount(wire, count), back.data())) << count;
      EXPECT_EQ(qz::AllocCallCount(), before) << count;
      Free(s.proc, back.data());
    }
  }
}

/* A table name of 2048 characters without a terminator arrives ending in
 * one, cut to 2047 characters. */
TEST(InServerWireVariants, AReceivedTableNameAlwaysEnds) {
  qzi::ThreadContext();
  QzViewSchema12 view = {};
  std::memset(view.tableName, 'a', sizeof view.tableName);
  std::strcpy(view.keyField, "id");
  const Bytes wire = Encode(P(in::xdr_QzViewSchema12), &view);
  ASSERT_EQ(wire.size(), 4u * kQzTableNameLength + 256);
  QzViewSchema12 back = {};
  ASSERT_TRUE(Decode(P(in::xdr_QzViewSchema12), wire, &back));
  EXPECT_EQ(std::strlen(back.tableName), kQzTableNameLength - 1);
  EXPECT_STREQ(back.keyField, "id");
}

/* A host thread that never made a call has no codec context yet: the
 * routines make one rather than fail on the texts of the shared records. */
TEST(InServerWireVariants, AHostThreadOfItsOwnEncodesTheSameBytes) {
  qzi::ThreadContext();
  const Sample s = Samples()[7];  // QzStatusBuffer12Out
  const Bytes here = EncodeSample(s, false);
  QzValueStruct value = {};
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.QzValueStruct_u.charVal = gText;
  const Bytes valueHere = Encode(P(in::xdr_QzValueStruct), &value);
  Bytes there, valueThere;
  std::thread host([&] { there = EncodeSample(s, false); });
  host.join();
  std::thread other([&] { valueThere = Encode(P(in::xdr_QzValueStruct), &value); });
  other.join();
  EXPECT_EQ(there, here);
  EXPECT_FALSE(valueHere.empty());
  EXPECT_EQ(valueThere, valueHere);
}

}  // namespace
