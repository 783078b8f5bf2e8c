/*
 * What the element readers share: the conversions of an element's text
 * into a member, the table-driven text elements of a reader ("element ->
 * conversion -> member"), the base of the part readers and the node chain
 * of the list readers.
 *
 * Numbers are read in C notation whatever the process's locale. A number
 * outside its member's range is refused (8944 with the reader's position),
 * never clamped or folded; a text without any number is 0. Names are cut to
 * their array by whole characters, never inside a multibyte character.
 */
#ifndef QZXML_READERS_READER_BASE_H
#define QZXML_READERS_READER_BASE_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/handler_base.h"
#include "core/local_text.h"
#include "core/gn_string.h"

namespace qz::xml {

int32_t ReadInt32(const char *text, const Locator **locator);
uint32_t ReadUInt32(const char *text, const Locator **locator);
/* Blank-separated numbers from `first` to `last` as bits from bit 0 (the
 * days or hours of a schedule); empty text sets none. An empty word (a
 * blank too many) or a number outside the range is refused. */
uint32_t ReadNumberMask(const char *text, uint32_t first, uint32_t last, const Locator **locator);
/* A 32-bit word that documents write signed or unsigned (members the
 * writer casts): either range, kept as its 32 bits. */
uint32_t ReadWord32(const char *text, const Locator **locator);
double ReadReal(const char *text, const Locator **locator);
/* Copies into a `size`-byte array, cut by whole characters, terminated. */
void ReadName(char *to, size_t size, const char *text);
/* A heap copy (300 when it cannot be made). */
char *ReadOwnedText(const char *text);
/* Replaces *member by a heap copy of `text`, freeing what it held. */
void ReplaceOwnedText(char **member, const char *text);
QZTimestamp ReadDateTime(const char *text);
/* Decodes base64 into *bytes (freed first) and *count; an empty text gives
 * an empty block. */
void ReadBase64(const char *text, unsigned char **bytes, QZULong32 *count);

/* How a text element's text becomes its member. */
enum class Conv : uint8_t {
  kInt,        // int32 (also time and date members)
  kUInt,       // uint32
  kWord,       // 32 bits, written signed or unsigned
  kReal,       // double
  kName,       // char[255]: whole-character cut at 254 bytes
  kServerName, // char[65]: whole-character cut at 64 bytes
  kLocale,     // a locale name: whole-character cut at 64 bytes
  kChars,      // char[kind]: whole-character cut at kind - 1 bytes
  kText,       // char*, owned; replaced when the element is given again
  kKeyword,    // int32 by keyword list `kind`
  kFlag,       // QZBoolean (one byte): "false" 0, "true" 1
  kDateTime,   // QZTimestamp from an ISO 8601 date-time
  kNone,       // text accepted, the member is set by the reader itself
};

/* One text element of a reader: its tag, its conversion, the offset of its
 * member in the reader's target and, for keywords, the list. */
struct TextRow {
  int tag;
  Conv conv;
  size_t offset;
  int kind;
};
#define QZ_TEXT_ROW(tag, conv, type, member) \
  qz::xml::TextRow { QZTAG_##tag, qz::xml::Conv::conv, offsetof(type, member), 0 }
#define QZ_CHARS_ROW(tag, type, member) \
  qz::xml::TextRow { QZTAG_##tag, qz::xml::Conv::kChars, offsetof(type, member), \
                     static_cast<int>(sizeof(type::member)) }
#define QZ_KEYWORD_ROW(tag, kind, type, member) \
  qz::xml::TextRow { QZTAG_##tag, qz::xml::Conv::kKeyword, offsetof(type, member), kind }

/* Appends the text of a Characters event: its count is the text's length
 * in bytes, so it is not measured again. */
inline void AppendText(QZGNString *slot, const char *text, unsigned int count) {
  slot->AppendChars(text, static_cast<int>(count));
}

/* Converts `text` by the row into its member of `target`. */
void StoreText(const TextRow &row, const char *text, void *target, const Locator **locator);

/* The text slots of a table of text elements, one per row. */
class TextTable {
 public:
  TextTable(const TextRow *rows, size_t count);
  /* The row of `tag`, or -1. */
  int Find(int tag) const {
    size_t at = static_cast<size_t>(tag - firstTag);
    return tag < firstTag || at >= rowOfTag.size() ? -1 : rowOfTag[at];
  }
  /* The text of `row`, made on first use: most rows of a table never see
   * text in a given document. */
  QZGNString &Slot(int row) {
    size_t at = static_cast<size_t>(row);
    return touched[at] ? *slots[at] : Touch(at);
  }
  QZGNString *SlotOf(int tag) {
    int row = Find(tag);
    return row < 0 ? nullptr : &Slot(row);
  }
  /* Empties the texts of all rows, or of the rows from `first` to before
   * `end`: only those reached since they were last emptied hold text. */
  void EmptyAll();
  void EmptyRows(int first, int end);
  /* Converts the slot of `row` into its member of `target`. */
  void Store(int row, void *target, const Locator **locator);

 private:
  const TextRow *rows;
  size_t count;
  QZGNString &Touch(size_t row);

  std::vector<std::unique_ptr<QZGNString>> slots;
  // Whether each row's slot was handed out since it was last emptied, and
  // those rows: a table of many rows empties only the few that were used.
  std::vector<uint8_t> touched;
  std::vector<int16_t> touchedRows;
  // The row of each tag from the lowest of the table's tags to its highest
  // (-1 for none), so that an element's row is found in one step.
  int firstTag = 0;
  std::vector<int16_t> rowOfTag;
};

}  // namespace qz::xml

/* The base of the part and list readers: the element table and its text,
 * the refusals and the pop at the end of the reader's own element. */
class QZXMLPartReader : public QZXMLBaseHandler, public QZXMLHandlerUtils {
 public:
  explicit QZXMLPartReader(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info) {
    dropsLooseText = true;  // see Characters
  }

  void CleanReferences() override {}
  void PreProcess(int) override {}
  void PostProcess(int tag) override;
  void Characters(char *text, unsigned int count) override;

 protected:
  /* Whether `tag` is one of the reader's own element names. */
  virtual bool IsOwnElement(int tag) const = 0;
  /* The slot that takes the text of `tag`, null when its text is ignored;
   * IsKnownElement decides between ignored text and 8944. */
  virtual QZGNString *TextSlot(int tag) = 0;
  virtual bool IgnoresText(int tag) const = 0;
  /* The text Characters drops: no slot, ignored. A reader's slots and
   * ignored elements are fixed for its life, so each answer is kept. */
  bool DropsTextOf(int tag) override {
    Known &known = knownTags[static_cast<unsigned>(tag) % kKnownTags];
    if (known.tag != tag) {
      known.drops = IgnoresText(tag) && TextSlot(tag) == nullptr;
      known.tag = tag;
    }
    return known.drops;
  }
  [[noreturn]] void Refuse() const { ThrowUnexpectedElement(); }
  [[noreturn]] void RefuseAttribute(const XMLCh *name) const;
  /* Looks at the attributes of an element: each must be one of `tags`,
   * whose value is appended to the slot of the same index. */
  void TakeAttributes(const Attributes *attributes, const int *tags, QZGNString **slots,
                      size_t count) const;
  const Locator **Where() const { return documentLocator; }

 private:
  struct Known {
    int tag = -1;
    bool drops = false;
  };
  static constexpr unsigned kKnownTags = 8;
  Known knownTags[kKnownTags];
  // The text of the attribute being taken.
  mutable qz::xml::LocalText takenValue;
};

/* The items of a list a reader owns until the list's end, then moves into
 * the list's array. Items live in blocks that never move (an item's
 * address holds until the chain is emptied) and that are kept for the
 * reader's next list, so that reading a list allocates nothing per item;
 * only the first blocks are kept, so a very long list leaves no large
 * store behind. */
template <typename Item>
class NodeChain {
 public:
  NodeChain() = default;
  ~NodeChain() {
    Clear(nullptr);
    for (Block &block : blocks) std::free(block.items);
  }
  NodeChain(const NodeChain &) = delete;
  NodeChain &operator=(const NodeChain &) = delete;

  /* A new zeroed item at the end (300 when it cannot be made). */
  Item *Append() {
    if (used == Room()) NextBlock();
    Item *item = &blocks[current].items[used++];
    std::memset(static_cast<void *>(item), 0, sizeof(Item));
    ++count;
    return item;
  }
  /* Empties the chain, releasing each item with `release` first. */
  void Clear(void (*release)(Item *)) {
    if (release != nullptr) {
      ForEach([release](Item *items, size_t n) {
        for (size_t i = 0; i < n; ++i) release(&items[i]);
      });
    }
    Reset();
  }
  /* The items as a malloc'd array in chain order (null for none), each
   * copied once into its place; the chain is left empty, and what the
   * items pointed to belongs to the array. */
  Item *Move(QZULong32 *numItems) {
    *numItems = 0;
    if (count == 0) return nullptr;
    // Every element is copied over: nothing to zero first.
    Item *array = static_cast<Item *>(std::malloc(count * sizeof(Item)));
    if (array == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    size_t at = 0;
    ForEach([array, &at](Item *items, size_t n) {
      std::memcpy(static_cast<void *>(&array[at]), items, n * sizeof(Item));
      at += n;
    });
    *numItems = static_cast<QZULong32>(count);
    Reset();
    return array;
  }
  size_t Count() const { return count; }

 private:
  struct Block {
    Item *items;
    size_t room;
  };
  static constexpr size_t kFirstRoom = 4;
  static constexpr size_t kKeptBytes = 8192;

  size_t Room() const { return blocks.empty() ? 0 : blocks[current].room; }
  void NextBlock() {
    if (!blocks.empty() && current + 1 < blocks.size()) {
      ++current;
    } else {
      size_t room = blocks.empty() ? kFirstRoom : blocks.back().room * 2;
      blocks.reserve(blocks.size() + 1);
      auto *items = static_cast<Item *>(std::malloc(room * sizeof(Item)));
      if (items == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      blocks.push_back(Block{items, room});
      current = blocks.size() - 1;
    }
    used = 0;
  }
  /* `visit(items, n)` over the filled part of each block, in order. */
  template <typename Visit>
  void ForEach(Visit visit) {
    if (count == 0) return;
    for (size_t b = 0; b < current; ++b) visit(blocks[b].items, blocks[b].room);
    visit(blocks[current].items, used);
  }
  /* Empty again; blocks past the kept size go back. */
  void Reset() {
    size_t kept = 0, bytes = 0;
    while (kept < blocks.size() && bytes + blocks[kept].room * sizeof(Item) <= kKeptBytes) {
      bytes += blocks[kept].room * sizeof(Item);
      ++kept;
    }
    if (kept == 0 && !blocks.empty()) kept = 1;  // the first block always stays
    for (size_t b = kept; b < blocks.size(); ++b) std::free(blocks[b].items);
    blocks.resize(kept);
    current = 0;
    used = 0;
    count = 0;
  }

  std::vector<Block> blocks;
  size_t current = 0;  // the block being filled
  size_t used = 0;     // its filled items
  size_t count = 0;
};

/* A list reader whose items are made from text elements at each item's
 * end, by a table of rows (offsets into the item): the list element, the
 * item element, and the item's text elements. */
template <typename List, typename Item>
class QZXMLItemListReader : public QZXMLPartReader {
 public:
  struct Shape {
    int listTag;
    int itemTag;
    const qz::xml::TextRow *rows;
    size_t rowCount;
    Item *List::*array;
  };
  QZXMLItemListReader(QZXMLHandlerInfo *info, const Shape &listShape)
      : QZXMLPartReader(info), shape(listShape), slots(listShape.rows, listShape.rowCount) {}
  ~QZXMLItemListReader() override { CleanReferences(); }
  void Init(List *list) {
    currentTag = 0;
    CleanReferences();
    std::memset(list, 0, sizeof(*list));
    target = list;
  }
  void CleanReferences() override { chain.Clear(nullptr); }
  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    if (tag == shape.itemTag) {
      slots.EmptyAll();
      StartItem();
    } else if (tag != shape.listTag && !TakesOther(tag) && slots.Find(tag) < 0) {
      Refuse();
    }
  }
  void EndElement(int tag) override {
    if (tag == shape.itemTag) {
      Item item{};
      for (size_t i = 0; i < shape.rowCount; ++i) slots.Store(static_cast<int>(i), &item, Where());
      FinishItem(&item);
      *chain.Append() = item;
    } else if (tag == shape.listTag) {
      target->*shape.array = chain.Move(&target->numItems);
      CleanReferences();
    } else if (!TakesOther(tag) || !EndOther(tag)) {
      if (slots.Find(tag) < 0) Refuse();
    }
    currentTag = 0;
  }

 protected:
  bool IsOwnElement(int tag) const override { return tag == shape.listTag; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override {
    return tag == shape.listTag || tag == shape.itemTag || TakesOther(tag);
  }
  /* Hooks for the elements of an item beyond its text rows. */
  virtual void StartItem() {}
  virtual void FinishItem(Item *) {}
  virtual bool TakesOther(int) const { return false; }
  virtual bool EndOther(int) { return false; }

  Shape shape;
  qz::xml::TextTable slots;
  List *target = nullptr;
  NodeChain<Item> chain;
};

#endif
