/*
 * Character menus between layout 2 (version 7) and version 8, and field
 * limits between layout 7 and version 8 and between versions 8 and 10.
 * Menu trees are rebuilt level by level (between versions 8 and 10 too,
 * where a server-side menu's lists are copied rather than moved out of
 * their source); the walk counts its depth like the
 * record walks, so a menu nested past the thread's stack is refused (154).
 * Going down, an enumeration keeps only the names that fit whole (each
 * name left out is noted as "enumeration name": the values after it move),
 * and a custom or query enumeration is refused with 8949.
 */
#include "apisrv/old_util.h"
#include "apisrv/shared_members.h"

using namespace qz::apisrv::old;
using qz::apisrv::CopyCharLimitsSame;
using qz::apisrv::DeepCopy;
using qz::wire::Proc;

namespace {

/* The members of a query menu, of table limits and of column limits that
 * layout 2 (limits: 7), version 8 and version 10 hold alike. Apart: the
 * server (terminated), the form (widened or cut below version 8) and the
 * qualification (converted, or deep-copied between 8 and 10); the label
 * fields, of which layout 2 has one (the first, the others noted when
 * dropped). */
#define QZ_MENU_QUERY_SAME(X) X(valueField) X(sortOnLabel)
// Between versions 8 and 10 the form name and the whole label field array can be copied as they
// stand. Below version 8 both need work, so MenuQuery handles them apart from the macro.
#define QZ_MENU_QUERY_8_10_SAME(X) QZ_MENU_QUERY_SAME(X) X(schema) X(labelField)
#define QZ_TABLE_LIMITS_SAME(X) X(numColumns) X(maxRetrieve)
#define QZ_COLUMN_LIMITS_SAME(X) X(parent) X(dataField) X(dataSource)
QZ_COPY_SAME_MEMBERS(CopyMenuQuery, QZ_MENU_QUERY_SAME)
QZ_COPY_SAME_MEMBERS(CopyMenuQuery810, QZ_MENU_QUERY_8_10_SAME)
QZ_COPY_SAME_MEMBERS(CopyTableLimits, QZ_TABLE_LIMITS_SAME)
QZ_COPY_SAME_MEMBERS(CopyColumnLimits, QZ_COLUMN_LIMITS_SAME)

struct M2 {
  using Menu = QzCharMenuStruct2;
  using Union = QzCharMenuUnion2;
  using Item = QzCharMenuItemStruct;
  using List = QzCharMenuItemList2;
  using Query = QzCharMenuQueryStruct;
  using SQL = QzCharMenuSQLStruct;
  // MenuQuery reads this from the source side, to decide at compile time whether there are further
  // label fields to look at.
  static constexpr bool kVersion8 = false;
  // The U, Len and Val overloads give one spelling to union and list members whose real names
  // carry the layout number. This lets the templates below be written once and instantiated for
  // both directions.
  static auto &U(Menu &m) { return m.QzCharMenuStruct2_u; }
  static auto &U(const Menu &m) { return m.QzCharMenuStruct2_u; }
  static auto &U(Union &m) { return m.QzCharMenuUnion2_u; }
  static auto &U(const Union &m) { return m.QzCharMenuUnion2_u; }
  static uint32_t &Len(List &l) { return l.QzCharMenuItemList2_len; }
  static Item *&Val(List &l) { return l.QzCharMenuItemList2_val; }
  static uint32_t Len(const List &l) { return l.QzCharMenuItemList2_len; }
  static const Item *Val(const List &l) { return l.QzCharMenuItemList2_val; }
  static void Release(Item *r) { ReleaseRecord(xdr_QzCharMenuItemStruct, r); }
  static void Release(Query *r) { ReleaseRecord(xdr_QzCharMenuQueryStruct, r); }
  static int32_t FirstLabel(const SQL &s) { return s.labelIndex; }
  static void SetLabel(SQL *s, int32_t v) { s->labelIndex = v; }
  static QzInternalId FirstField(const Query &q) { return q.labelField; }
  static void SetField(Query *q, QzInternalId v) { q->labelField = v; }
};
// The same set of names over the version-8 records. A converter takes its source as A and its
// destination as B, so Menu<M2, M8> goes up and Menu<M8, M2> goes down.
struct M8 {
  using Menu = QzCharMenuStruct8;
  using Union = QzCharMenuUnion8;
  using Item = QzCharMenuItemStruct8;
  using List = QzCharMenuItemList8;
  using Query = QzCharMenuQueryStruct8;
  using SQL = QzCharMenuSQLStruct8;
  static constexpr bool kVersion8 = true;
  static auto &U(Menu &m) { return m.QzCharMenuStruct8_u; }
  static auto &U(const Menu &m) { return m.QzCharMenuStruct8_u; }
  static auto &U(Union &m) { return m.QzCharMenuUnion8_u; }
  static auto &U(const Union &m) { return m.QzCharMenuUnion8_u; }
  static uint32_t &Len(List &l) { return l.QzCharMenuItemList8_len; }
  static Item *&Val(List &l) { return l.QzCharMenuItemList8_val; }
  static uint32_t Len(const List &l) { return l.QzCharMenuItemList8_len; }
  static const Item *Val(const List &l) { return l.QzCharMenuItemList8_val; }
  static void Release(Item *r) { ReleaseRecord(xdr_QzCharMenuItemStruct8, r); }
  static void Release(Query *r) { ReleaseRecord(xdr_QzCharMenuQueryStruct8, r); }
  // Version 8 holds an array here where layout 2 holds one number. Reading and writing go through
  // element 0; going up, the further elements stay zero because Menu clears the destination before
  // SetLabel runs.
  static int32_t FirstLabel(const SQL &s) { return s.labelIndex[0]; }
  static void SetLabel(SQL *s, int32_t v) { s->labelIndex[0] = v; }
  static QzInternalId FirstField(const Query &q) { return q.labelField[0]; }
  static void SetField(Query *q, QzInternalId v) { q->labelField[0] = v; }
};

// Declared ahead because the walk is a circle: Menu calls ItemList, that calls MenuItem, that
// calls MenuUnion, and MenuUnion calls Menu again for a child menu.
template <class A, class B> uint32_t Menu(const typename A::Menu &s, typename B::Menu *d);

/* A menu item of no kind (the item kinds are QZ_MENU_TYPE_*). */
enum : uint32_t { kMenuItemNone };

// Converts what hangs from one menu item, either a value text or a whole child menu. The
// destination gets its own copy of both, and on failure it is left cleared with no type set.
template <class A, class B>
uint32_t MenuUnion(const typename A::Union &s, typename B::Union *d) {
  Clear(d);
  d->menuType = s.menuType;
  uint32_t rc = kConvertOk;
  switch (s.menuType) {
    case kMenuItemNone: break;
    case QZ_MENU_TYPE_VALUE:
      if (!DupText(A::U(s).menuValue, &B::U(*d).menuValue)) rc = kConvertNoMemoryList;
      break;
    case QZ_MENU_TYPE_MENU: {
      const typename A::Menu *child = A::U(s).childMenu;
      // A submenu item without a child is accepted: the type is kept, the pointer stays null from
      // the Clear above, and the result is kConvertOk.
      if (child == nullptr) break;
      auto *node = NewZeroed<typename B::Menu>();
      if (node == nullptr) {
        rc = kConvertNoMemoryList;
        break;
      }
      // The node is linked into the destination only after the whole subtree has been converted. A
      // failed Menu has already cleared the node, so freeing the node itself is enough here.
      rc = Menu<A, B>(*child, node);
      if (rc != kConvertOk) {
        std::free(node);
        break;
      }
      B::U(*d).childMenu = node;
      break;
    }
    // A kind outside the three above is refused rather than passed on, since the meaning of its
    // union arm is not known here. Item810 is more lenient.
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t MenuItem(const typename A::Item &s, typename B::Item *d) {
  Clear(d);
  // The label goes through Name, which is also told what the text is, whereas Item810 copies the
  // label bytes directly because versions 8 and 10 share the item layout.
  Name(s.menuLabel, d->menuLabel, "menu label");
  const uint32_t rc = MenuUnion<A, B>(s.menuUnion, &d->menuUnion);
  // MenuUnion has cleared its own part by now; this also wipes the label, so a refused item leaves
  // no half-filled record behind.
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t ItemList(const typename A::List &s, typename B::List *d) {
  // ConvertList is given two steps: how to convert one item, and how to free one that was
  // converted. The second must use the destination's XDR routine, because the items are records of
  // layout B.
  return ConvertList(A::Len(s), A::Val(s), &B::Len(*d), &B::Val(*d),
                     [](const typename A::Item *e, typename B::Item *o) { return MenuItem<A, B>(*e, o); },
                     [](typename B::Item *o) { B::Release(o); });
}

template <class A, class B>
uint32_t MenuQuery(const typename A::Query &s, typename B::Query *d) {
  Clear(d);
  CopyFixed(s.server, d->server);
  B::SetField(d, A::FirstField(s));
  // This has to be a compile-time test: in layout 2 labelField is a single id, so indexing it
  // would not compile. With labelField[0] = 8 and labelField[1] = 7, the 8 is carried by SetField,
  // the loop notes one loss at i = 1 and stops, so several dropped fields still give a single
  // note.
  if constexpr (A::kVersion8) {
    for (unsigned i = 1; i < kQzMenuLabelFields; ++i) {
      if (s.labelField[i] != 0) {
        NoteLoss("menu label fields");
        break;
      }
    }
  }
  CopyMenuQuery(s, d);
  Name(s.schema, d->schema, "menu form name");
  const uint32_t rc = Qualifier(s.qualifier, &d->qualifier);
  // The qualifier is a tree with memory of its own, so the query is released through its XDR
  // routine here and not merely cleared.
  if (rc != kConvertOk) B::Release(d);
  return rc;
}

template <class A, class B>
uint32_t Menu(const typename A::Menu &s, typename B::Menu *d) {
  // Every nested menu passes through this function, so one scope object here counts the levels of
  // the whole walk. It must live until the function returns, because the recursion happens in the
  // switch below.
  qz::wire::DepthScope depth;
  Clear(d);
  // The test comes after Clear, so a menu refused for its depth still leaves the caller an empty
  // destination. The code is the one used for lack of memory.
  if (!depth.ok()) return kConvertNoMemoryList;
  d->menuType = s.menuType;
  auto &from = A::U(s);
  auto &to = B::U(*d);
  uint32_t rc = kConvertOk;
  switch (s.menuType) {
    case QZ_CHAR_MENU_NONE: break;
    case QZ_CHAR_MENU_LIST: rc = ItemList<A, B>(from.menuList, &to.menuList); break;
    case QZ_CHAR_MENU_QUERY: rc = MenuQuery<A, B>(from.menuQuery, &to.menuQuery); break;
    // The Copy functions take the destination first and the source second, the reverse of the
    // converters in this code. Swapping the two would overwrite the source wherever the types
    // allow it.
    case QZ_CHAR_MENU_FILE: rc = Memory154(CopyQzCharMenuFileStruct(&to.menuFile, &from.menuFile)); break;
    case QZ_CHAR_MENU_SQL:
      CopyFixed(from.menuSQL.server, to.menuSQL.server);
      // One label index passes in either direction, through the first element on the version-8
      // side. Menu810 copies the whole array instead.
      B::SetLabel(&to.menuSQL, A::FirstLabel(from.menuSQL));
      to.menuSQL.valueIndex = from.menuSQL.valueIndex;
      if (!DupText(from.menuSQL.sqlCommand, &to.menuSQL.sqlCommand)) rc = kConvertNoMemoryList;
      break;
    // Server-side and data dictionary menus have no case here, so they end in kConvertUnknownTag.
    // As the code is handed up through MenuUnion, MenuItem and ItemList, one such submenu makes
    // the conversion of the entire tree fail.
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* ---- menus, versions 8 <-> 10: the same records but for the sample
 * form and server of query menus (not carried down, empty up). Every part
 * is the destination's own: texts duplicated, qualifiers and server-side
 * menus deep-copied, so neither menu changes or frees the other's. ---- */

struct N8 {
  using Menu = QzCharMenuStruct8;
  using Union = QzCharMenuUnion8;
  using Item = QzCharMenuItemStruct8;
  using List = QzCharMenuItemList8;
  using Query = QzCharMenuQueryStruct8;
  // These are the accessors of M8 without the label helpers: between versions 8 and 10 the label
  // fields and indexes are arrays on both sides and are copied whole.
  static auto &U(Menu &m) { return m.QzCharMenuStruct8_u; }
  static auto &U(const Menu &m) { return m.QzCharMenuStruct8_u; }
  static auto &U(Union &m) { return m.QzCharMenuUnion8_u; }
  static auto &U(const Union &m) { return m.QzCharMenuUnion8_u; }
  static uint32_t &Len(List &l) { return l.QzCharMenuItemList8_len; }
  static Item *&Val(List &l) { return l.QzCharMenuItemList8_val; }
  static uint32_t Len(const List &l) { return l.QzCharMenuItemList8_len; }
  static const Item *Val(const List &l) { return l.QzCharMenuItemList8_val; }
  static void Release(Item *r) { ReleaseRecord(xdr_QzCharMenuItemStruct8, r); }
};
// The version-10 side of the pair. Its member names must match those of N8, since Menu810,
// ItemList810 and Item810 are instantiated with the two in either order.
struct N10 {
  using Menu = QzCharMenuStruct10;
  using Union = QzCharMenuUnion10;
  using Item = QzCharMenuItemStruct10;
  using List = QzCharMenuItemList10;
  using Query = QzCharMenuQueryStruct10;
  static auto &U(Menu &m) { return m.QzCharMenuStruct10_u; }
  static auto &U(const Menu &m) { return m.QzCharMenuStruct10_u; }
  static auto &U(Union &m) { return m.QzCharMenuUnion10_u; }
  static auto &U(const Union &m) { return m.QzCharMenuUnion10_u; }
  static uint32_t &Len(List &l) { return l.QzCharMenuItemList10_len; }
  static Item *&Val(List &l) { return l.QzCharMenuItemList10_val; }
  static uint32_t Len(const List &l) { return l.QzCharMenuItemList10_len; }
  static const Item *Val(const List &l) { return l.QzCharMenuItemList10_val; }
  static void Release(Item *r) { ReleaseRecord(xdr_QzCharMenuItemStruct10, r); }
};

// Needed before Item810, which calls back into Menu810 for a child menu.
template <class A, class B> uint32_t Menu810(const typename A::Menu &s, typename B::Menu *d);

template <class S, class D>
uint32_t Query810(const S &s, D *d) {
  // Clearing first is what makes the members known to version 10 alone come out empty going up:
  // the copies below name only members that both versions have.
  Clear(d);
  CopyMenuQuery810(s, d);
  CopyFixed(s.server, d->server);
  // The qualifier tree is copied in full, not by pointer, so that the source and destination
  // queries can be released independently of each other.
  const uint32_t rc = Memory154(CopyQzQualifierStruct8(&d->qualifier, &s.qualifier));
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t Item810(const typename A::Item &s, typename B::Item *d) {
  Clear(d);
  // The length is the destination's label size, which is right only while both versions keep
  // labels of one width. If one of them is ever widened, this has to become a bounded copy.
  std::memcpy(d->menuLabel, s.menuLabel, sizeof d->menuLabel);
  d->menuUnion.menuType = s.menuUnion.menuType;
  uint32_t rc = kConvertOk;
  // Type 1 carries a text and type 2 a child menu. Any other type is accepted with its number
  // alone and an empty union, and so is type 2 with a null child; MenuUnion would answer
  // kConvertUnknownTag for a kind it does not know.
  if (s.menuUnion.menuType == 1) {
    if (!DupText(A::U(s.menuUnion).menuValue, &B::U(d->menuUnion).menuValue)) rc = kConvertNoMemoryList;
  } else if (s.menuUnion.menuType == 2 && A::U(s.menuUnion).childMenu != nullptr) {
    auto *child = NewZeroed<typename B::Menu>();
    // If the allocation fails, child is null and the free below does nothing. If Menu810 fails, it
    // has cleared the child, so only the node remains to be freed.
    rc = child == nullptr ? kConvertNoMemoryList : Menu810<A, B>(*A::U(s.menuUnion).childMenu, child);
    if (rc == kConvertOk) {
      B::U(d->menuUnion).childMenu = child;
    } else {
      std::free(child);
    }
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

template <class A, class B>
uint32_t ItemList810(const typename A::List &s, typename B::List *d) {
  // The same scheme as ItemList, but with Item810 as the converter, so nested menus stay on the 8
  // to 10 path and keep its treatment of unknown kinds.
  return ConvertList(A::Len(s), A::Val(s), &B::Len(*d), &B::Val(*d),
                     [](const typename A::Item *e, typename B::Item *o) { return Item810<A, B>(*e, o); },
                     [](typename B::Item *o) { B::Release(o); });
}

template <class A, class B>
uint32_t Menu810(const typename A::Menu &s, typename B::Menu *d) {
  // Counts the nesting as Menu does. The child menus found by Item810 come back through here, so a
  // deep tree is stopped at this point and not by running out of stack.
  qz::wire::DepthScope depth;
  Clear(d);
  if (!depth.ok()) return kConvertNoMemoryList;
  d->menuType = s.menuType;
  auto &from = A::U(s);
  auto &to = B::U(*d);
  uint32_t rc = kConvertOk;
  switch (s.menuType) {
    case QZ_CHAR_MENU_LIST: rc = ItemList810<A, B>(from.menuList, &to.menuList); break;
    case QZ_CHAR_MENU_QUERY: rc = Query810(from.menuQuery, &to.menuQuery); break;
    case QZ_CHAR_MENU_FILE: rc = Memory154(CopyQzCharMenuFileStruct(&to.menuFile, &from.menuFile)); break;
    case QZ_CHAR_MENU_SQL:
      CopyFixed(from.menuSQL.server, to.menuSQL.server);
      // The whole index array is copied, with the destination's size as the length, so both
      // versions must keep the same number of label indexes.
      std::memcpy(to.menuSQL.labelIndex, from.menuSQL.labelIndex, sizeof to.menuSQL.labelIndex);
      to.menuSQL.valueIndex = from.menuSQL.valueIndex;
      if (!DupText(from.menuSQL.sqlCommand, &to.menuSQL.sqlCommand)) rc = kConvertNoMemoryList;
      break;
    case QZ_CHAR_MENU_SERVER_SIDE:
      // The record is copied through its XDR routine, which reaches the lists below it. A plain
      // assignment would leave both menus pointing at the same lists, and releasing both would
      // free them twice.
      rc = DeepCopy(Proc(xdr_QzCharMenuSSStruct), &to.menuSS, &from.menuSS, sizeof to.menuSS, kConvertNoMemoryList);
      break;
    // Copied by plain assignment. Should this struct ever gain a pointer, it would be shared
    // between the two menus and would need a copy of its own here.
    case QZ_CHAR_MENU_DATA_DICTIONARY: to.menuDD = from.menuDD; break;
    default: break; /* 0 and unknown types: the type alone */
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* Shallow copies: the version-8 part, every pointer shared. The kinds
 * both layouts hold alike, by kind; apart: the item list (its items of one
 * layout) and the query menu (version 10 adds the sample form and server:
 * empty going up, dropped going down). */
using MenuArms8 = decltype(QzCharMenuStruct8::QzCharMenuStruct8_u);
using MenuArms10 = decltype(QzCharMenuStruct10::QzCharMenuStruct10_u);
// Takes the two union types as parameters so that one list of kinds serves both directions. A menu
// kind may be added here only if its arm has the same layout in both versions.
#define QZ_MENU_SHARED_ARMS(From, To)                                                                       \
  {                                                                                                         \
    QZ_SAME_ARM(QZ_CHAR_MENU_FILE, From, To, menuFile), QZ_SAME_ARM(QZ_CHAR_MENU_SQL, From, To, menuSQL),   \
        QZ_SAME_ARM(QZ_CHAR_MENU_SERVER_SIDE, From, To, menuSS),                                            \
        QZ_SAME_ARM(QZ_CHAR_MENU_DATA_DICTIONARY, From, To, menuDD),                                        \
  }
// The source type comes first: this table serves ShallowMenu from version 8 to 10, and the next
// one the way back.
const qz::SameArm kMenuArmsUp[] = QZ_MENU_SHARED_ARMS(MenuArms8, MenuArms10);
const qz::SameArm kMenuArmsDown[] = QZ_MENU_SHARED_ARMS(MenuArms10, MenuArms8);
#undef QZ_MENU_SHARED_ARMS

// The destination borrows the texts, lists and trees of the source. The source must therefore
// outlive it, and only one of the two may be released through XDR; freeing both would free the
// same memory twice.
void ShallowMenu(const QzCharMenuStruct8 &s, QzCharMenuStruct10 *d) {
  Clear(d);
  d->menuType = s.menuType;
  const auto &from = s.QzCharMenuStruct8_u;
  auto &to = d->QzCharMenuStruct10_u;
  // A true result means that the kind was found in the table and its arm has been copied. Lists,
  // queries and unknown kinds go on to the switch.
  if (qz::CopySameArm(s.menuType, &from, &to, kMenuArmsUp)) return;
  switch (s.menuType) {
    case QZ_CHAR_MENU_LIST:
      // The item array is not rebuilt: the same memory is seen as version-10 items. Nested menus
      // are thus still the version-8 records that the source points to.
      to.menuList.QzCharMenuItemList10_len = from.menuList.QzCharMenuItemList8_len;
      to.menuList.QzCharMenuItemList10_val =
          reinterpret_cast<QzCharMenuItemStruct10 *>(from.menuList.QzCharMenuItemList8_val);
      break;
    // The length is that of the version-8 query, the shorter one. Going up, the rest of the
    // version-10 query keeps the zeros from Clear; this relies on version 10 adding its members
    // behind the version-8 part.
    case QZ_CHAR_MENU_QUERY: std::memcpy(&to.menuQuery, &from.menuQuery, sizeof from.menuQuery); break;
    default: break;
  }
}
void ShallowMenu(const QzCharMenuStruct10 &s, QzCharMenuStruct8 *d) {
  Clear(d);
  d->menuType = s.menuType;
  const auto &from = s.QzCharMenuStruct10_u;
  auto &to = d->QzCharMenuStruct8_u;
  if (qz::CopySameArm(s.menuType, &from, &to, kMenuArmsDown)) return;
  switch (s.menuType) {
    case QZ_CHAR_MENU_LIST:
      to.menuList.QzCharMenuItemList8_len = from.menuList.QzCharMenuItemList10_len;
      to.menuList.QzCharMenuItemList8_val =
          reinterpret_cast<QzCharMenuItemStruct8 *>(from.menuList.QzCharMenuItemList10_val);
      break;
    // Here the destination is the shorter record, so its size bounds the copy and the members
    // added by version 10 are not read.
    case QZ_CHAR_MENU_QUERY: std::memcpy(&to.menuQuery, &from.menuQuery, sizeof to.menuQuery); break;
    default: break;
  }
}
// The casts of the item arrays in both ShallowMenu functions depend on this. It compares sizes
// only, so a change in the order or meaning of the members must be made in both layouts together.
static_assert(sizeof(QzCharMenuItemStruct8) == sizeof(QzCharMenuItemStruct10), "one item layout");

/* ---- field limits, layout 7 <-> version 8 ---- */

template <class S, class D>
uint32_t CharLimits(const S &s, D *d) {
  Clear(d);
  // Copies the members that need no conversion. The menu name and the pattern follow apart, the
  // first because it goes through Name, the second because the destination must own its text.
  CopyCharLimitsSame(s, d);
  Name(s.charMenu, d->charMenu, "character menu name");
  if (!DupText(s.pattern, &d->pattern)) {
    Clear(d);
    return kConvertNoMemoryList;
  }
  return kConvertOk;
}

template <class S, class D>
uint32_t TableLimits(const S &s, D *d) {
  Clear(d);
  // The server and form names are kept out of this copy: the server is a fixed text copied by
  // CopyFixed, while the form name goes through Name, which can report a cut under the label
  // given.
  CopyTableLimits(s, d);
  CopyFixed(s.server, d->server);
  Name(s.schema, d->schema, "table form name");
  const uint32_t rc = Qualifier(s.qualifier, &d->qualifier);
  if (rc != kConvertOk) Clear(d);
  return rc;
}

// The older layout has a bare list of names, so it becomes the regular list of the newer one. The
// overloads of EnumLimits are told apart by their argument types, which lets LimitArms call one
// name for both directions.
uint32_t EnumLimits(const QzNameList &s, QzEnumLimitsStruct *d) {
  Clear(d);
  // Style 1 is the one style the way down accepts, so an enumeration brought up here can also be
  // taken back.
  d->listStyle = 1;
  return V1ToV8NameList(&s, &d->QzEnumLimitsStruct_u.regularList);
}

uint32_t EnumLimits(const QzEnumLimitsStruct &s, QzNameList *d) {
  *d = QzNameList{0, nullptr};
  // The older layout has no place for explicit numbers or a query, so any other style is noted and
  // refused, with the destination already set to an empty list. For a regular list such as New, an
  // overlong name, Closed, the cut keeps Closed at position 2; leaving the second name out would
  // turn stored 2s into a value without a name.
  if (s.listStyle != 1) {
    NoteLoss("enumeration list style");
    return kConvertEnumNotCarried;
  }
  /* The position of a name is its value: a name too long is cut, never
   * left out. */
  return NarrowNames8(&s.QzEnumLimitsStruct_u.regularList, d, "enumeration name", NameFit::kCut);
}

/* The limits layouts 7 and 8 hold alike, by data type (the types without
 * limits carry nothing); the others converted below. */
template <class SU, class DU>
constexpr qz::SameArm kLimitArms[] = {
    {QZ_DATA_TYPE_NULL, {0, 0, 0}}, {QZ_DATA_TYPE_TIME, {0, 0, 0}}, {QZ_DATA_TYPE_BYTES, {0, 0, 0}},
    QZ_SAME_ARM(QZ_DATA_TYPE_INTEGER, SU, DU, intLimits), QZ_SAME_ARM(QZ_DATA_TYPE_ATTACH, SU, DU, attachLimits),
    QZ_SAME_ARM(QZ_DATA_TYPE_REAL, SU, DU, realLimits), QZ_SAME_ARM(QZ_DATA_TYPE_DIARY, SU, DU, diaryLimits)};

// Serves both directions: overloads and templates pick the right conversion from the types of the
// two unions. The data type has already been set by Limit, so types without limits need no more
// than kConvertOk.
template <class S, class D, class SU, class DU>
uint32_t LimitArms(const S &s, D *, const SU &from, DU &to, bool down) {
  // The table is tried first. Its entries with three zeros match a type but copy no bytes, which
  // is how NULL, TIME and BYTES succeed with an empty union.
  if (qz::CopySameArm(s.dataType, &from, &to, kLimitArms<SU, DU>)) return kConvertOk;
  switch (s.dataType) {
    case QZ_DATA_TYPE_CHAR: return CharLimits(from.charLimits, &to.charLimits);
    case QZ_DATA_TYPE_DECIMAL: return Memory154(CopyQzDecimalLimitsStruct6(&to.decimalLimits, &from.decimalLimits));
    case QZ_DATA_TYPE_TABLE: return TableLimits(from.tableLimits, &to.tableLimits);
    case QZ_DATA_TYPE_ENUM: return EnumLimits(from.enumLimits, &to.enumLimits);
    case QZ_DATA_TYPE_BITMASK: return EnumLimits(from.maskLimits, &to.maskLimits);
    case QZ_DATA_TYPE_COLUMN:
      CopyColumnLimits(from.columnLimits, &to.columnLimits);
      return kConvertOk;
    // The two directions differ here: going up, these types pass with the type number and empty
    // limits; going down, they are refused. This is the sole use of the down flag.
    case QZ_DATA_TYPE_VIEW: case QZ_DATA_TYPE_DISPLAY: return down ? kConvertUnknownTag : kConvertOk;
    // Currency is not listed above, so it is refused here, although Limit810 carries it between
    // versions 8 and 10.
    default: return kConvertUnknownTag;
  }
}

uint32_t Limit(const QzFieldLimitStruct7 &s, QzFieldLimitStruct8 *d) {
  Clear(d);
  // Set before LimitArms runs, because that function fills the union only. A failure clears the
  // type again together with the limits.
  d->dataType = s.dataType;
  const uint32_t rc = LimitArms(s, d, s.QzFieldLimitStruct7_u, d->QzFieldLimitStruct8_u, false);
  if (rc != kConvertOk) Clear(d);
  return rc;
}

uint32_t Limit(const QzFieldLimitStruct8 &s, QzFieldLimitStruct7 *d) {
  Clear(d);
  d->dataType = s.dataType;
  // The last argument marks the way down, which makes LimitArms refuse view and display fields.
  const uint32_t rc = LimitArms(s, d, s.QzFieldLimitStruct8_u, d->QzFieldLimitStruct7_u, true);
  if (rc != kConvertOk) Clear(d);
  return rc;
}

/* ---- field limits, versions 8 <-> 10 ---- */

template <class S, class D, class SU, class DU>
uint32_t Limit810(const S &s, D *d, const SU &from, DU &to) {
  Clear(d);
  d->dataType = s.dataType;
  uint32_t rc = kConvertOk;
  switch (s.dataType) {
    case QZ_DATA_TYPE_CHAR:
      // The assignment also copies the pattern pointer, so it is reset at once. Without that, a
      // failed duplication could leave the destination pointing at the source's text.
      to.charLimits = from.charLimits;
      to.charLimits.pattern = nullptr;
      if (!DupText(from.charLimits.pattern, &to.charLimits.pattern)) rc = kConvertNoMemoryList;
      break;
    case QZ_DATA_TYPE_ENUM: rc = Memory154(CopyQzEnumLimitsStruct(&to.enumLimits, &from.enumLimits)); break;
    case QZ_DATA_TYPE_BITMASK: rc = Memory154(CopyQzEnumLimitsStruct(&to.maskLimits, &from.maskLimits)); break;
    case QZ_DATA_TYPE_DECIMAL:
      rc = Memory154(CopyQzDecimalLimitsStruct6(&to.decimalLimits, &from.decimalLimits));
      break;
    case QZ_DATA_TYPE_CURRENCY:
      rc = Memory154(CopyQzCurrencyLimitsStruct(&to.currencyLimits, &from.currencyLimits));
      break;
    case QZ_DATA_TYPE_TABLE:
      // Table limits are copied member by member because of the qualifier, which needs a tree of
      // its own. A plain copy of the struct would share it between both records.
      CopyTableLimits(from.tableLimits, &to.tableLimits);
      CopyFixed(from.tableLimits.schema, to.tableLimits.schema);
      CopyFixed(from.tableLimits.server, to.tableLimits.server);
      rc = Memory154(CopyQzQualifierStruct8(&to.tableLimits.qualifier, &from.tableLimits.qualifier));
      break;
    // The two unions may differ in size, so the smaller one sets the length: with 40 and 48 bytes,
    // 40 are copied in either direction. Unknown data types also land here and are not refused. A
    // type whose limits hold a pointer needs its own case above, or both records would own the
    // same memory.
    default:
      /* Every other arm holds only numbers and fixed texts, the same in
       * both layouts. */
      std::memcpy(&to, &from, sizeof to < sizeof from ? sizeof to : sizeof from);
      break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}
// The union members have different names in the two layouts, so these overloads pick them out and
// Limit810 itself never has to name them.
uint32_t Limit(const QzFieldLimitStruct8 &s, QzFieldLimitStruct10 *d) {
  return Limit810(s, d, s.QzFieldLimitStruct8_u, d->QzFieldLimitStruct10_u);
}
uint32_t Limit(const QzFieldLimitStruct10 &s, QzFieldLimitStruct8 *d) {
  return Limit810(s, d, s.QzFieldLimitStruct10_u, d->QzFieldLimitStruct8_u);
}

// The general template has no body on purpose of use: a layout without a specialization below
// cannot be released through it, and the build fails instead of freeing with the wrong routine.
template <class T>
void ReleaseLimit(T *limit);
template <> void ReleaseLimit(QzFieldLimitStruct7 *l) { ReleaseRecord(xdr_QzFieldLimitStruct7, l); }
template <> void ReleaseLimit(QzFieldLimitStruct8 *l) { ReleaseRecord(xdr_QzFieldLimitStruct8, l); }
template <> void ReleaseLimit(QzFieldLimitStruct10 *l) { ReleaseRecord(xdr_QzFieldLimitStruct10, l); }

// Limit is a set of overloads and cannot be handed to Checked by name, since the compiler could
// not tell which one is meant. LimitOf with its two types given names exactly one.
template <class S, class D>
uint32_t LimitOf(const S &s, D *d) { return Limit(s, d); }
template <class A, class B> uint32_t MenuOf(const typename A::Menu &s, typename B::Menu *d) { return Menu<A, B>(s, d); }

}  // namespace

// The public functions take pointers while the converters take their source by reference, so
// Checked stands between them.
uint32_t V2ToV8CharMenuStruct(const QzCharMenuStruct2 *source, QzCharMenuStruct8 *destination) {
  return Checked(source, destination, Menu<M2, M8>);
}
uint32_t V8ToV2CharMenuStruct(const QzCharMenuStruct8 *source, QzCharMenuStruct2 *destination) {
  return Checked(source, destination, Menu<M8, M2>);
}
uint32_t V2ToV8CharMenuUnion(const QzCharMenuUnion2 *source, QzCharMenuUnion8 *destination) {
  return Checked(source, destination, MenuUnion<M2, M8>);
}
uint32_t V8ToV2CharMenuUnion(const QzCharMenuUnion8 *source, QzCharMenuUnion2 *destination) {
  return Checked(source, destination, MenuUnion<M8, M2>);
}
// Layout 2 menus are built of item and query records without a number in their names. That is why
// functions named V1 use the same M2 traits as those named V2.
uint32_t V1ToV8CharMenuItemStruct(const QzCharMenuItemStruct *source, QzCharMenuItemStruct8 *destination) {
  return Checked(source, destination, MenuItem<M2, M8>);
}
uint32_t V8ToV1CharMenuItemStruct(const QzCharMenuItemStruct8 *source, QzCharMenuItemStruct *destination) {
  return Checked(source, destination, MenuItem<M8, M2>);
}
uint32_t V2ToV8CharMenuItemList(const QzCharMenuItemList2 *source, QzCharMenuItemList8 *destination) {
  return Checked(source, destination, ItemList<M2, M8>);
}
uint32_t V8ToV2CharMenuItemList(const QzCharMenuItemList8 *source, QzCharMenuItemList2 *destination) {
  return Checked(source, destination, ItemList<M8, M2>);
}
uint32_t V1ToV8CharMenuQueryStruct(const QzCharMenuQueryStruct *source, QzCharMenuQueryStruct8 *destination) {
  return Checked(source, destination, MenuQuery<M2, M8>);
}
uint32_t V8ToV1CharMenuQueryStruct(const QzCharMenuQueryStruct8 *source, QzCharMenuQueryStruct *destination) {
  return Checked(source, destination, MenuQuery<M8, M2>);
}
// This deep conversion gives the destination memory of its own. It differs by just two letters
// from V8ToV10CharMenuStruct, which shares its pointers with the source, so take care which of the
// two is called.
uint32_t V8ToV10QzCharMenuStruct(const QzCharMenuStruct8 *source, QzCharMenuStruct10 *destination) {
  return Checked(source, destination, Menu810<N8, N10>);
}
uint32_t V10ToV8QzCharMenuStruct(const QzCharMenuStruct10 *source, QzCharMenuStruct8 *destination) {
  return Checked(source, destination, Menu810<N10, N8>);
}
/* Lists of menus (the get-multiple replies), menu by menu. */
uint32_t V8ToV10QzCharMenuList(const QzCharMenuList8 *source, QzCharMenuList10 *destination) {
  // Tested here because the list members are read right below, before ConvertList is entered.
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzCharMenuList8_len, source->QzCharMenuList8_val, &destination->QzCharMenuList10_len,
                     &destination->QzCharMenuList10_val, V8ToV10QzCharMenuStruct,
                     [](QzCharMenuStruct10 *m) { ReleaseRecord(xdr_QzCharMenuStruct10, m); });
}
uint32_t V10ToV8QzCharMenuList(const QzCharMenuList10 *source, QzCharMenuList8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzCharMenuList10_len, source->QzCharMenuList10_val, &destination->QzCharMenuList8_len,
                     &destination->QzCharMenuList8_val, V10ToV8QzCharMenuStruct,
                     [](QzCharMenuStruct8 *m) { ReleaseRecord(xdr_QzCharMenuStruct8, m); });
}
uint32_t V8ToV10QzCharMenuItemStruct(const QzCharMenuItemStruct8 *source, QzCharMenuItemStruct10 *destination) {
  return Checked(source, destination, Item810<N8, N10>);
}
uint32_t V10ToV8QzCharMenuItemStruct(const QzCharMenuItemStruct10 *source, QzCharMenuItemStruct8 *destination) {
  return Checked(source, destination, Item810<N10, N8>);
}
uint32_t V8ToV10QzCharMenuItemList(const QzCharMenuItemList8 *source, QzCharMenuItemList10 *destination) {
  return Checked(source, destination, ItemList810<N8, N10>);
}
uint32_t V10ToV8QzCharMenuItemList(const QzCharMenuItemList10 *source, QzCharMenuItemList8 *destination) {
  return Checked(source, destination, ItemList810<N10, N8>);
}
uint32_t V8ToV10QzCharMenuQueryStruct(const QzCharMenuQueryStruct8 *source, QzCharMenuQueryStruct10 *destination) {
  return Checked(source, destination, Query810<QzCharMenuQueryStruct8, QzCharMenuQueryStruct10>);
}
uint32_t V10ToV8QzCharMenuQueryStruct(const QzCharMenuQueryStruct10 *source, QzCharMenuQueryStruct8 *destination) {
  return Checked(source, destination, Query810<QzCharMenuQueryStruct10, QzCharMenuQueryStruct8>);
}
// The shallow counterpart of V8ToV10QzCharMenuStruct: it allocates nothing and cannot run out of
// memory, but the result is valid only as long as the source and must not be released as a menu of
// its own.
uint32_t V8ToV10CharMenuStruct(const QzCharMenuStruct8 *source, QzCharMenuStruct10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  ShallowMenu(*source, destination);
  return kConvertOk;
}
uint32_t V10ToV8CharMenuStruct(const QzCharMenuStruct10 *source, QzCharMenuStruct8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  ShallowMenu(*source, destination);
  return kConvertOk;
}
uint32_t V3ToV8CharLimitsStruct(const QzCharLimitsStruct3 *source, QzCharLimitsStruct8 *destination) {
  return Checked(source, destination, CharLimits<QzCharLimitsStruct3, QzCharLimitsStruct8>);
}
uint32_t V8ToV3CharLimitsStruct(const QzCharLimitsStruct8 *source, QzCharLimitsStruct3 *destination) {
  return Checked(source, destination, CharLimits<QzCharLimitsStruct8, QzCharLimitsStruct3>);
}
uint32_t V7ToV8TableLimitsStruct(const QzTableLimitsStruct7 *source, QzTableLimitsStruct8 *destination) {
  return Checked(source, destination, TableLimits<QzTableLimitsStruct7, QzTableLimitsStruct8>);
}
uint32_t V8ToV7TableLimitsStruct(const QzTableLimitsStruct8 *source, QzTableLimitsStruct7 *destination) {
  return Checked(source, destination, TableLimits<QzTableLimitsStruct8, QzTableLimitsStruct7>);
}
uint32_t V7ToV8FieldLimitStruct(const QzFieldLimitStruct7 *source, QzFieldLimitStruct8 *destination) {
  return Checked(source, destination, LimitOf<QzFieldLimitStruct7, QzFieldLimitStruct8>);
}
uint32_t V8ToV7FieldLimitStruct(const QzFieldLimitStruct8 *source, QzFieldLimitStruct7 *destination) {
  return Checked(source, destination, LimitOf<QzFieldLimitStruct8, QzFieldLimitStruct7>);
}
uint32_t V8ToV10QzFieldLimitStruct(const QzFieldLimitStruct8 *source, QzFieldLimitStruct10 *destination) {
  return Checked(source, destination, LimitOf<QzFieldLimitStruct8, QzFieldLimitStruct10>);
}
uint32_t V10ToV8QzFieldLimitStruct(const QzFieldLimitStruct10 *source, QzFieldLimitStruct8 *destination) {
  return Checked(source, destination, LimitOf<QzFieldLimitStruct10, QzFieldLimitStruct8>);
}

// A macro and not a template, because the member names are pasted from the list type:
// QzFieldLimitList8 gives QzFieldLimitList8_len and QzFieldLimitList8_val. Elem and ElemTo pick
// the Limit overload, and ElemTo also picks the ReleaseLimit that frees converted entries.
#define QZ_APISRV_LIMIT_LIST(Name, From, To, Elem, ElemTo)                                              \
  uint32_t Name(const From *source, To *destination) {                                                   \
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;                        \
    return ConvertList(source->From##_len, source->From##_val, &destination->To##_len,                   \
                       &destination->To##_val, [](const Elem *s, ElemTo *d) { return Limit(*s, d); },    \
                       [](ElemTo *d) { ReleaseLimit(d); });                                              \
  }
// The list type without a number holds layout 7 records, so the V1 in these names and the 7 of the
// element type belong together.
QZ_APISRV_LIMIT_LIST(V1ToV8FieldLimitList, QzFieldLimitList, QzFieldLimitList8, QzFieldLimitStruct7,
                     QzFieldLimitStruct8)
QZ_APISRV_LIMIT_LIST(V8ToV1FieldLimitList, QzFieldLimitList8, QzFieldLimitList, QzFieldLimitStruct8,
                     QzFieldLimitStruct7)
QZ_APISRV_LIMIT_LIST(V8ToV10QzFieldLimitList, QzFieldLimitList8, QzFieldLimitList10, QzFieldLimitStruct8,
                     QzFieldLimitStruct10)
QZ_APISRV_LIMIT_LIST(V10ToV8QzFieldLimitList, QzFieldLimitList10, QzFieldLimitList8, QzFieldLimitStruct10,
                     QzFieldLimitStruct8)
#undef QZ_APISRV_LIMIT_LIST
