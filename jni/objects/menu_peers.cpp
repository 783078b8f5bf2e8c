/*
 * Character menus both ways. The menu type picks the kind through the menu
 * union's description; an item's type and a data-dictionary menu's
 * structure type likewise through theirs. Sub-menus recurse through
 * JCharMenuInfo, which counts the levels of the calling thread's walk and
 * refuses a menu nested deeper than kMaxMenuDepth.
 */
#include <cstdlib>
#include <cstring>

#include "arm_rows.h"
#include "jni_text.h"
#include "menu_peers.h"
#include "entry_peers.h"

// Converts character menus between Java objects and the library's tagged unions, recursively in
// both directions. A menu's type selects a row in a table of converters; a list menu converts its
// items, and an item holding a child menu comes back to JCharMenuInfo, which closes the recursion.
// The depth counter and the refusal flag are shared by all levels of a walk on one thread, and the
// outermost level alone cleans up after a refusal. Readers expect zeroed structures and fill them
// with allocated blocks that the caller frees with the menu.
QZJNI_BEGIN

namespace {

using qz::structs::kCharMenuDDUnion;
using qz::structs::kCharMenuItemUnion;
using qz::structs::kCharMenuUnion;

/* ---- the nesting bound ---- */

thread_local int tMenuDepth = 0;
// Stays set for the rest of the walk once a level was refused, so later siblings are skipped too.
// It is reset when the next walk starts at depth 0.
thread_local bool tMenuTooDeep = false;

/* One menu level of the calling thread's walk; the outermost level starts
 * the walk afresh and learns at its end whether it was refused. */
class MenuLevel {
 public:
  // The outermost menu is level 1, so kMaxMenuDepth counts the levels below it: with a bound of 2,
  // levels 1 to 3 pass and level 4 is refused. The counter goes up even for a refused level,
  // because the destructor takes it down in either case.
  MenuLevel() : m_top(tMenuDepth == 0) {
    if (m_top) {
      tMenuTooDeep = false;
    }
    ++tMenuDepth;
    if (tMenuDepth > kMaxMenuDepth + 1) {
      tMenuTooDeep = true;
    }
  }
  ~MenuLevel() { --tMenuDepth; }
  // A copy would run the destructor a second time for one increment and leave the counter too low
  // for later walks.
  MenuLevel(const MenuLevel &) = delete;
  MenuLevel &operator=(const MenuLevel &) = delete;
  /* False once the walk went too deep: nothing more is converted. */
  bool Allowed() const { return !tMenuTooDeep; }
  // Ask this while the object is still in scope and after the children were converted: the flag
  // may have been set far below. Inner levels get false and simply return; what they leave behind
  // hangs from the outermost result and is disposed of there.
  bool RefusedAtTop() const { return m_top && tMenuTooDeep; }

 private:
  bool m_top;
};

/* ---- helpers ---- */

/* A Java int[n] of the values; null when it cannot be made. */
template <class T>
jintArray IntArrayOf(const ObjPeer &p, const T *values, int n) {
  // n must not exceed QZ_MAX_MENU_LABEL_FIELDS, since the region copy reads n entries from this
  // buffer. The values go through jint one by one because T, a field id or a column index, need
  // not have the type JNI expects.
  jint ints[QZ_MAX_MENU_LABEL_FIELDS] = {};
  for (int i = 0; i < n && i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    ints[i] = static_cast<jint>(values[i]);
  }
  auto array = static_cast<jintArray>(p.DoneRef(p.env->NewIntArray(n)));
  if (array != nullptr) {
    p.env->SetIntArrayRegion(array, 0, n, ints);
    p.Done(0);
  }
  return array;
}

/* The five label ids: zeroed, then the first elements of `array` (null
 * leaves them 0); the array's local reference deleted. */
template <class T>
void TakeLabelIds(const ObjPeer &p, jobject array, T *out) {
  // Zeroing comes first so that a short array, a null one or a failed read leaves no old ids
  // behind. An array of 10, 20 gives 10, 20, 0, 0, 0; of an array of seven the first five are
  // taken.
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    out[i] = 0;
  }
  if (array == nullptr) {
    return;
  }
  jsize n = p.env->GetArrayLength(static_cast<jintArray>(array));
  if (n > QZ_MAX_MENU_LABEL_FIELDS) {
    n = QZ_MAX_MENU_LABEL_FIELDS;
  }
  jint ints[QZ_MAX_MENU_LABEL_FIELDS] = {};
  p.env->GetIntArrayRegion(static_cast<jintArray>(array), 0, n, ints);
  // The copy to out waits until the read is known to have worked, so a JNI exception leaves the
  // ids at 0 instead of partly set.
  if (!ClearJNIException(p.env, true)) {
    for (jsize i = 0; i < n; ++i) {
      out[i] = static_cast<T>(ints[i]);
    }
  }
  DropLocal(p.env, array);
}

/* ---- the kinds of a menu, by the arms of the menu union ---- */

void QueryFromJava(jobject o, QZCharMenuStruct &menu) {
  QZCharMenuQueryStruct &q = menu.u.menuQuery;
  JCharMenuQueryInfo::GetSchemaName(o, q.schema);
  JCharMenuQueryInfo::GetServerName(o, q.server);
  JCharMenuQueryInfo::GetQualifier(o, &q.qualifier);
  JCharMenuQueryInfo::GetLabelField(o, q.labelField);
  JCharMenuQueryInfo::GetValueField(o, &q.valueField);
  JCharMenuQueryInfo::GetSortOnLabel(o, &q.sortOnLabel);
}

// Both readers check the object's class themselves. If the menu type said file but the object were
// of another class, the arm would stay as it was handed in.
void FileFromJava(jobject o, QZCharMenuStruct &menu) {
  JCharMenuFileInfo::GetFileLocation(o, &menu.u.menuFile.fileLocation);
  JCharMenuFileInfo::GetFileName(o, &menu.u.menuFile.filename);
}

void SQLFromJava(jobject o, QZCharMenuStruct &menu) {
  QZCharMenuSQLStruct &s = menu.u.menuSQL;
  JCharMenuSQLInfo::GetServerName(o, s.server);
  JCharMenuSQLInfo::GetSQLCommand(o, &s.sqlCommand);
  JCharMenuSQLInfo::GetLabelIndex(o, s.labelIndex);
  JCharMenuSQLInfo::GetValueIndex(o, &s.valueIndex);
}

/* The server text is a block of its own, allocated even when Java has no
 * server; the extern qualifiers and the form text are not carried. */
void ServerSideFromJava(jobject o, QZCharMenuStruct &menu) {
  QZCharMenuSSStruct &ss = menu.u.menuSS;
  // The block has the size of the name type because GetServerName writes into it with that limit,
  // and it comes zeroed, so it is a valid empty text when nothing is read. If the allocation
  // fails, the server stays null and the remaining members are still read.
  ss.server = static_cast<char *>(std::calloc(1, sizeof(QZServerNameType)));
  if (ss.server != nullptr) {
    JCharMenuSSInfo::GetServerName(o, ss.server);
  }
  JCharMenuSSInfo::GetMenuName(o, ss.menuName);
  JCharMenuSSInfo::GetKeywordList(o, &ss.keywordList);
  JCharMenuSSInfo::GetParameterList(o, &ss.parameterList);
}

// One row per arm ties the union description to the two directions of conversion. The arm text
// must match the name in the description, or RowOfTag finds no row and menus of that type are not
// converted. toJava may be null, so check it before calling.
struct MenuKind {
  const char *arm; /* the arm's name in the menu union */
  jobject (*toJava)(const QZCharMenuStruct &menu);
  void (*fromJava)(jobject object, QZCharMenuStruct &menu);
};

// The query, file and SQL arms need no recursion; the list arm is the one that leads on to items
// and from there to child menus.
const MenuKind kMenuKinds[] = {
    {"list", [](const QZCharMenuStruct &m) { return JCharMenuListInfo::NewObject(&m.u.menuList); },
     [](jobject o, QZCharMenuStruct &m) { JCharMenuListInfo::GetMenuItems(o, m.u.menuList); }},
    {"query", [](const QZCharMenuStruct &m) { return JCharMenuQueryInfo::NewObject(&m.u.menuQuery); },
     QueryFromJava},
    {"file", [](const QZCharMenuStruct &m) { return JCharMenuFileInfo::NewObject(&m.u.menuFile); }, FileFromJava},
    {"SQL", [](const QZCharMenuStruct &m) { return JCharMenuSQLInfo::NewObject(&m.u.menuSQL); }, SQLFromJava},
    /* Expanded on the server: no Java form towards Java. */
    {"server side", nullptr, ServerSideFromJava},
    {"data dictionary", [](const QZCharMenuStruct &m) { return JCharMenuDDInfo::NewObject(&m.u.menuDD); },
     [](jobject o, QZCharMenuStruct &m) { JCharMenuDDInfo::GetValue(o, &m.u.menuDD); }},
};

/* ---- the kinds of an item and of a data-dictionary menu ---- */

struct ItemKind {
  const char *arm;
  jobject (*toJava)(const ObjPeer &p, jobject label, const QZCharMenuItemStruct &item);
  void (*fromJava)(const ObjPeer &p, jobject object, QZCharMenuItemStruct &item);
};

const ItemKind kItemKinds[] = {
    {"value",
     [](const ObjPeer &p, jobject label, const QZCharMenuItemStruct &item) {
       // The constructor takes the contents as text here and as a menu in the row below, hence two
       // constructor ids for one Java class.
       jobject value = CharToJString(item.u.menuValue);
       jobject o = p.New(objm::JCharMenuItemInfo::mIDconstructor, label, value);
       DropLocal(p.env, value);
       return o;
     },
     [](const ObjPeer &p, jobject object, QZCharMenuItemStruct &item) {
       // The text is a block of its own, owned by the item from here on and released with the menu
       // that holds it.
       item.u.menuValue = TakeText(p.env, p.Obj(object, objm::JCharMenuItemInfo::mIDgetContents));
     }},
    {"child menu",
     [](const ObjPeer &p, jobject label, const QZCharMenuItemStruct &item) {
       // The recursion towards Java. The child is null when it has no Java form or was refused for
       // depth; the item is still built around it. After a refusal the outermost level discards
       // the whole tree, this item included.
       jobject child = JCharMenuInfo::NewObject(item.u.childMenu);
       jobject o = p.New(objm::JCharMenuItemInfo::mIDconstructor2, label, child);
       DropLocal(p.env, child);
       return o;
     },
     [](const ObjPeer &p, jobject object, QZCharMenuItemStruct &item) {
       // The child is allocated before its contents are known, zeroed as GetValue requires. Null
       // contents therefore leave an empty child menu, not a null pointer; the pointer is null
       // just when the allocation fails.
       item.u.childMenu = static_cast<QZCharMenuStruct *>(std::calloc(1, sizeof(QZCharMenuStruct)));
       if (item.u.childMenu == nullptr) {
         return;
       }
       jobject contents = p.Obj(object, objm::JCharMenuItemInfo::mIDgetContents);
       JCharMenuInfo::GetValue(contents, item.u.childMenu);
       DropLocal(p.env, contents);
     }},
};

// The server, name type and value format sit outside the union but are arguments of both Java
// constructors, so toJava gets the whole structure. fromJava fills its own arm and leaves the
// common members to JCharMenuDDInfo::GetValue.
struct DDKind {
  const char *arm;
  jobject (*toJava)(const QZCharMenuDDStruct &dd);
  void (*fromJava)(jobject object, QZCharMenuDDStruct &dd);
};

const DDKind kDDKinds[] = {
    {"form",
     [](const QZCharMenuDDStruct &dd) {
       return JCharMenuDDFormInfo::NewObject(dd.server, dd.nameType, dd.valueFormat, &dd.u.formDefn);
     },
     [](jobject o, QZCharMenuDDStruct &dd) { JCharMenuDDFormInfo::GetValue(o, &dd.u.formDefn); }},
    {"field",
     [](const QZCharMenuDDStruct &dd) {
       return JCharMenuDDFieldInfo::NewObject(dd.server, dd.nameType, dd.valueFormat, &dd.u.fieldDefn);
     },
     [](jobject o, QZCharMenuDDStruct &dd) { JCharMenuDDFieldInfo::GetValue(o, &dd.u.fieldDefn); }},
};

}  // namespace

/* ---- CharMenuInfo ---- */

jobject JCharMenuInfo::NewObject(const QZCharMenuStruct *menu) {
  if (menu == nullptr) {
    return nullptr;
  }
  // Opened after the null check, so that a null menu does not count as a level. Its destructor
  // closes the level on each return below.
  MenuLevel level;
  if (!level.Allowed()) {
    return nullptr;
  }
  const MenuKind *kind = RowOfTag(kCharMenuUnion, menu->menuType, kMenuKinds);
  // Gives null both for a type without a row and for a row without a Java form, such as a
  // server-side menu. Callers cannot tell these apart from a refused menu.
  jobject o = kind != nullptr && kind->toJava != nullptr ? kind->toJava(*menu) : nullptr;
  if (level.RefusedAtTop()) {
    /* Nested too deep somewhere below: nothing half-built goes out. */
    DropLocal(GetJNIEnv(), o);
    return nullptr;
  }
  return o;
}

// Every level of a Java menu passes through here. The level is opened before any Java getter is
// called, which is what ends the walk for a menu that contains itself.
void JCharMenuInfo::GetValue(jobject object, QZCharMenuStruct *menu) {
  ObjPeer p(objc::JCharMenuInfo);
  if (menu == nullptr || !p || !p.Is(object)) {
    return;
  }
  MenuLevel level;
  if (!level.Allowed()) {
    return;
  }
  /* Each level's references go with its own frame. */
  LocalFrame frame(p.env, 8);
  if (!frame) {
    return;
  }
  // The type is stored before the arm is read because it selects the row now and tells the free
  // call later which arm holds blocks.
  menu->menuType = static_cast<QZULong32>(p.Int(object, objm::JCharMenuInfo::mIDgetMenuType));
  const MenuKind *kind = RowOfTag(kCharMenuUnion, menu->menuType, kMenuKinds);
  if (kind != nullptr) {
    // The same Java object is passed on, since the kind's class is a form of the menu class. The
    // kind's readers look at it through their own peer.
    kind->fromJava(object, *menu);
  }
  if (level.RefusedAtTop()) {
    /* Too deep (or a menu that contains itself): nothing half-read stays. */
    FreeQZCharMenuStruct(menu, 0);
    std::memset(&menu->u, 0, sizeof menu->u);
    menu->menuType = QZ_CHAR_MENU_NONE;
  }
}

/* ---- CharMenuListInfo ---- */

jobject JCharMenuListInfo::NewObject(const QZCharMenuList *list) {
  ObjPeer p(objc::JCharMenuListInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  // An empty list gives null items, so the Java list object is created with a null array, not an
  // empty one.
  jobjectArray items = JCharMenuItemInfo::NewObjects(list);
  jobject o = p.New(objm::JCharMenuListInfo::mIDconstructor, items);
  DropLocal(p.env, items);
  return o;
}

void JCharMenuListInfo::GetMenuItems(jobject object, QZCharMenuList &list) {
  ObjPeer p(objc::JCharMenuListInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  auto items = static_cast<jobjectArray>(p.Obj(object, objm::JCharMenuListInfo::mIDgetItems));
  JCharMenuItemInfo::GetQZList(items, list);
  DropLocal(p.env, items);
}

/* ---- CharMenuItemInfo ---- */

jobject JCharMenuItemInfo::NewObject(const QZCharMenuItemStruct *item) {
  ObjPeer p(objc::JCharMenuItemInfo);
  if (item == nullptr || !p) {
    return nullptr;
  }
  // The kind is looked up before the label is created, so an unknown item type returns with no
  // local reference to drop.
  const ItemKind *kind = RowOfTag(kCharMenuItemUnion, item->menuType, kItemKinds);
  if (kind == nullptr) {
    return nullptr;
  }
  jobject label = CharToJString(item->menuLabel);
  jobject o = kind->toJava(p, label, *item);
  DropLocal(p.env, label);
  return o;
}

jobjectArray JCharMenuItemInfo::NewObjects(const QZCharMenuList *list) {
  ObjPeer p(objc::JCharMenuItemInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  /* An item without a Java form leaves its element null. */
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->charMenuList[i]); }, false);
}

void JCharMenuItemInfo::GetQZStruct(jobject object, QZCharMenuItemStruct *item) {
  namespace m = objm::JCharMenuItemInfo;
  ObjPeer p(objc::JCharMenuItemInfo);
  if (item == nullptr || !p || !p.Is(object)) {
    return;
  }
  // Type, label and contents are read in this order, but just the type has to come before the
  // lookup. An unknown type keeps its label and leaves the contents untouched.
  item->menuType = static_cast<QZULong32>(p.Int(object, m::mIDgetType));
  jobject label = p.Obj(object, m::mIDgetLabel);
  if (label == nullptr) {
    // A null label has to clear the buffer explicitly; the text reader is used for a label that
    // exists.
    std::memset(item->menuLabel, 0, sizeof item->menuLabel);
  } else {
    TakeText(p.env, label, item->menuLabel, sizeof item->menuLabel);
  }
  const ItemKind *kind = RowOfTag(kCharMenuItemUnion, item->menuType, kItemKinds);
  if (kind != nullptr) {
    kind->fromJava(p, object, *item);
  }
}

// A null array gives a count of 0. When there is no environment or the length cannot be read, the
// list stays exactly as it was.
void JCharMenuItemInfo::GetQZList(jobjectArray array, QZCharMenuList &list) {
  if (array == nullptr) {
    list.numItems = 0;
    return;
  }
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr) {
    return;
  }
  jsize n = env->GetArrayLength(array);
  if (ClearJNIException(env, true)) {
    return;
  }
  // The old item pointer is overwritten without being freed, so the list must not own items on
  // entry. Count and pointer are reset together, which leaves a consistent empty list for an array
  // of length 0.
  list.numItems = 0;
  list.charMenuList = nullptr;
  if (n == 0) {
    return;
  }
  // ReadArray sets the count and the item block through the references. Each element goes through
  // GetQZStruct, whose child items lead back to JCharMenuInfo::GetValue one level deeper.
  ReadArray(env, array, list.numItems, list.charMenuList,
            [](jobject element, QZCharMenuItemStruct &entry) { GetQZStruct(element, &entry); }, false);
}

/* ---- CharMenuQueryInfo ---- */

jobject JCharMenuQueryInfo::NewObject(const QZCharMenuQueryStruct *query) {
  ObjPeer p(objc::JCharMenuQueryInfo);
  if (query == nullptr || !p) {
    return nullptr;
  }
  // The label array is made first: without it the menu is given up, and at this point there is
  // nothing else to release.
  jintArray labels = IntArrayOf(p, query->labelField, QZ_MAX_MENU_LABEL_FIELDS);
  if (labels == nullptr) {
    return nullptr;
  }
  jobject schema = CharToJString(query->schema);
  jobject server = CharToJString(query->server);
  jobject qualifier = QualifierToJava(&query->qualifier);
  jobject sampleSchema = CharToJString(query->sampleSchema);
  jobject sampleServer = CharToJString(query->sampleServer);
  jobject o = p.New(objm::JCharMenuQueryInfo::init_10, schema, server, qualifier, labels,
                    static_cast<jint>(query->valueField), static_cast<jboolean>(query->sortOnLabel ? 1 : 0),
                    sampleSchema, sampleServer);
  DropLocals(p.env, {labels, schema, server, qualifier, sampleSchema, sampleServer});
  return o;
}

// Generates a reader that copies a Java field, not a getter's result, into a fixed buffer. out is
// a bare pointer, so its size cannot be taken from it and is given per use; the caller must
// provide at least that many bytes.
#define QZ_MENU_NAME_READER(Peer, Op, row, size)                               \
  void Peer::Op(jobject object, char *out) {                                   \
    ObjPeer p(objc::Peer);                                                     \
    if (out != nullptr && p && p.Is(object)) {                                 \
      TakeText(p.env, p.ObjField(object, objm::Peer::row), out, size, true);   \
    }                                                                          \
  }
QZ_MENU_NAME_READER(JCharMenuQueryInfo, GetSchemaName, m_schema, sizeof(QZNameType))
QZ_MENU_NAME_READER(JCharMenuQueryInfo, GetServerName, m_server, sizeof(QZServerNameType))
QZ_MENU_NAME_READER(JCharMenuQueryInfo, GetSampleSchemaName, m_sampleSchema, sizeof(QZNameType))
QZ_MENU_NAME_READER(JCharMenuQueryInfo, GetSampleServerName, m_sampleServer, sizeof(QZServerNameType))
QZ_MENU_NAME_READER(JCharMenuSQLInfo, GetServerName, m_server, sizeof(QZServerNameType))
#undef QZ_MENU_NAME_READER

void JCharMenuQueryInfo::GetQualifier(jobject object, QZQualifierStruct *qualifier) {
  ObjPeer p(objc::JCharMenuQueryInfo);
  if (qualifier == nullptr || !p || !p.Is(object)) {
    return;
  }
  jobject q = p.ObjField(object, objm::JCharMenuQueryInfo::m_qualifier);
  // A null qualifier in Java leaves the structure as it was, which for a zeroed menu means a
  // zeroed qualifier.
  if (q != nullptr) {
    QualifierFromJava(q, *qualifier);
    DropLocal(p.env, q);
  }
}

// labelField must have room for QZ_MAX_MENU_LABEL_FIELDS ids, because all of them are written. A
// null array in Java sets them to 0, while an object of another class leaves them alone.
void JCharMenuQueryInfo::GetLabelField(jobject object, QZInternalId *labelField) {
  ObjPeer p(objc::JCharMenuQueryInfo);
  if (labelField != nullptr && p && p.Is(object)) {
    TakeLabelIds(p, p.Obj(object, objm::JCharMenuQueryInfo::getLabelField), labelField);
  }
}

void JCharMenuQueryInfo::GetValueField(jobject object, QZInternalId *valueField) {
  ObjPeer p(objc::JCharMenuQueryInfo);
  if (valueField != nullptr && p && p.Is(object)) {
    *valueField = static_cast<QZInternalId>(p.Int(object, objm::JCharMenuQueryInfo::getValueField));
  }
}

void JCharMenuQueryInfo::GetSortOnLabel(jobject object, QZBoolean *sortOnLabel) {
  ObjPeer p(objc::JCharMenuQueryInfo);
  if (sortOnLabel != nullptr && p && p.Is(object)) {
    *sortOnLabel = p.BoolField(object, objm::JCharMenuQueryInfo::m_sortOnLabel) ? 1 : 0;
  }
}

/* ---- CharMenuFileInfo ---- */

jobject JCharMenuFileInfo::NewObject(const QZCharMenuFileStruct *file) {
  ObjPeer p(objc::JCharMenuFileInfo);
  if (file == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(file->filename);
  jobject o = p.New(objm::JCharMenuFileInfo::mIDconstructor, static_cast<jint>(file->fileLocation), name);
  DropLocal(p.env, name);
  return o;
}

void JCharMenuFileInfo::GetFileLocation(jobject object, QZULong32 *location) {
  ObjPeer p(objc::JCharMenuFileInfo);
  if (location != nullptr && p && p.Is(object)) {
    *location = static_cast<QZULong32>(p.Int(object, objm::JCharMenuFileInfo::mIDgetLocation));
  }
}

void JCharMenuFileInfo::GetFileName(jobject object, char **fileName) {
  ObjPeer p(objc::JCharMenuFileInfo);
  if (fileName == nullptr || !p || !p.Is(object)) {
    return;
  }
  // The caller's pointer is replaced only when there is a text, so a null name in Java keeps the
  // earlier value. The new block belongs to the caller; an old one is not freed here.
  char *name = TakeText(p.env, p.Obj(object, objm::JCharMenuFileInfo::mIDgetFileName));
  if (name != nullptr) {
    *fileName = name;
  }
}

/* ---- CharMenuSQLInfo ---- */

jobject JCharMenuSQLInfo::NewObject(const QZCharMenuSQLStruct *sql) {
  ObjPeer p(objc::JCharMenuSQLInfo);
  if (sql == nullptr || !p) {
    return nullptr;
  }
  // Follows the query menu, with column positions of the SQL result in place of field ids: the
  // label array comes first and its failure ends the conversion.
  jintArray labels = IntArrayOf(p, sql->labelIndex, QZ_MAX_MENU_LABEL_FIELDS);
  if (labels == nullptr) {
    return nullptr;
  }
  jobject server = CharToJString(sql->server);
  jobject command = CharToJString(sql->sqlCommand);
  jobject o = p.New(objm::JCharMenuSQLInfo::init_6, server, command, labels, static_cast<jint>(sql->valueIndex));
  DropLocals(p.env, {labels, server, command});
  return o;
}

void JCharMenuSQLInfo::GetSQLCommand(jobject object, char **command) {
  ObjPeer p(objc::JCharMenuSQLInfo);
  if (command == nullptr || !p || !p.Is(object)) {
    return;
  }
  // As with the file name, the pointer changes only when a text was read, and the allocated block
  // passes to the caller.
  char *text = TakeText(p.env, p.ObjField(object, objm::JCharMenuSQLInfo::m_sqlCommand));
  if (text != nullptr) {
    *command = text;
  }
}

void JCharMenuSQLInfo::GetLabelIndex(jobject object, QZLong32 *labelIndex) {
  ObjPeer p(objc::JCharMenuSQLInfo);
  if (labelIndex != nullptr && p && p.Is(object)) {
    TakeLabelIds(p, p.ObjField(object, objm::JCharMenuSQLInfo::m_labelIndex), labelIndex);
  }
}

void JCharMenuSQLInfo::GetValueIndex(jobject object, QZLong32 *valueIndex) {
  ObjPeer p(objc::JCharMenuSQLInfo);
  if (valueIndex != nullptr && p && p.Is(object)) {
    *valueIndex = static_cast<QZLong32>(p.IntField(object, objm::JCharMenuSQLInfo::m_valueIndex));
  }
}

/* ---- CharMenuSSInfo ---- */

void JCharMenuSSInfo::GetServerName(jobject object, char *server) {
  ObjPeer p(objc::JCharMenuSSInfo);
  if (server != nullptr && p && p.Is(object)) {
    // server must point to a block of sizeof(QZServerNameType) bytes. In the structure it is a
    // pointer, not an array, which is why ServerSideFromJava allocates it before calling.
    TakeText(p.env, p.Obj(object, objm::JCharMenuSSInfo::getServer), server, sizeof(QZServerNameType), true);
  }
}

void JCharMenuSSInfo::GetMenuName(jobject object, char *menuName) {
  ObjPeer p(objc::JCharMenuSSInfo);
  if (menuName != nullptr && p && p.Is(object)) {
    TakeText(p.env, p.Obj(object, objm::JCharMenuSSInfo::getMenuName), menuName, sizeof(QZNameType), true);
  }
}

void JCharMenuSSInfo::GetKeywordList(jobject object, QZFieldValueList *keywords) {
  ObjPeer p(objc::JCharMenuSSInfo);
  if (keywords != nullptr && p && p.Is(object)) {
    // The cast to an array is unchecked and rests on the return type of the Java getter. The
    // entries are converted by the entry peer, and just the array's reference is released here.
    jobject items = p.Obj(object, objm::JCharMenuSSInfo::getKeywordList);
    JEntryItem::GetValue(static_cast<jobjectArray>(items), keywords);
    DropLocal(p.env, items);
  }
}

void JCharMenuSSInfo::GetParameterList(jobject object, QZFieldValueList *parameters) {
  ObjPeer p(objc::JCharMenuSSInfo);
  if (parameters != nullptr && p && p.Is(object)) {
    jobject items = p.Obj(object, objm::JCharMenuSSInfo::getParameterList);
    JEntryItem::GetValue(static_cast<jobjectArray>(items), parameters);
    DropLocal(p.env, items);
  }
}

/* ---- data-dictionary menus ---- */

jobject JCharMenuDDInfo::NewObject(const QZCharMenuDDStruct *dd) {
  if (dd == nullptr) {
    return nullptr;
  }
  // No level is counted here because a data-dictionary menu holds no child menus. A structure type
  // without a row gives null, and the enclosing menu then has no Java form either.
  const DDKind *kind = RowOfTag(kCharMenuDDUnion, dd->structType, kDDKinds);
  return kind != nullptr ? kind->toJava(*dd) : nullptr;
}

void JCharMenuDDInfo::GetValue(jobject object, QZCharMenuDDStruct *dd) {
  namespace m = objm::JCharMenuDDInfo;
  ObjPeer p(objc::JCharMenuDDInfo);
  if (dd == nullptr || !p || !p.Is(object)) {
    return;
  }
  // The common members are read here for both kinds. sizeof works on server because it is an array
  // inside this structure.
  TakeText(p.env, p.ObjField(object, m::m_server), dd->server, sizeof dd->server);
  dd->nameType = static_cast<QZULong32>(p.IntField(object, m::m_nameType));
  dd->valueFormat = static_cast<QZULong32>(p.IntField(object, m::m_valueFormat));
  // Read before the lookup, which depends on it. The kind's reader then checks that the object is
  // of its own class, so a mismatched type leaves the arm unread.
  dd->structType = static_cast<QZULong32>(p.Int(object, m::getStructType));
  const DDKind *kind = RowOfTag(kCharMenuDDUnion, dd->structType, kDDKinds);
  if (kind != nullptr) {
    kind->fromJava(object, *dd);
  }
}

jobject JCharMenuDDFormInfo::NewObject(const char *server, QZULong32 nameType, QZULong32 valueFormat,
                                       const QZCharMenuDDFormStruct *form) {
  ObjPeer p(objc::JCharMenuDDFormInfo);
  if (form == nullptr || !p) {
    return nullptr;
  }
  // The three common values come as separate arguments because the form structure does not contain
  // them; JCharMenuDDInfo::NewObject takes them from the enclosing structure through the table
  // row.
  jobject name = CharToJString(server);
  jobject o = p.New(objm::JCharMenuDDFormInfo::init_3, name, static_cast<jint>(nameType),
                    static_cast<jint>(valueFormat), static_cast<jint>(form->schemaType),
                    static_cast<jboolean>(form->includeHidden ? 1 : 0));
  DropLocal(p.env, name);
  return o;
}

void JCharMenuDDFormInfo::GetValue(jobject object, QZCharMenuDDFormStruct *form) {
  ObjPeer p(objc::JCharMenuDDFormInfo);
  if (form == nullptr || !p || !p.Is(object)) {
    return;
  }
  // Reads the form's own two members; the flag is normalized to 0 or 1.
  form->schemaType = static_cast<QZULong32>(p.IntField(object, objm::JCharMenuDDFormInfo::m_schemaType));
  form->includeHidden = p.BoolField(object, objm::JCharMenuDDFormInfo::m_includeHidden) ? 1 : 0;
}

jobject JCharMenuDDFieldInfo::NewObject(const char *server, QZULong32 nameType, QZULong32 valueFormat,
                                        const QZCharMenuDDFieldStruct *field) {
  ObjPeer p(objc::JCharMenuDDFieldInfo);
  if (field == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(server);
  jobject schema = CharToJString(field->schema);
  jobject o = p.New(objm::JCharMenuDDFieldInfo::init_3, name, static_cast<jint>(nameType),
                    static_cast<jint>(valueFormat), static_cast<jint>(field->fieldType), schema);
  DropLocals(p.env, {name, schema});
  return o;
}

void JCharMenuDDFieldInfo::GetValue(jobject object, QZCharMenuDDFieldStruct *field) {
  ObjPeer p(objc::JCharMenuDDFieldInfo);
  if (field == nullptr || !p || !p.Is(object)) {
    return;
  }
  // The field type goes into the structure before the schema text, and neither depends on the
  // other. The server and the two formats were already read by JCharMenuDDInfo::GetValue when it
  // called this through the table.
  field->fieldType = static_cast<QZULong32>(p.IntField(object, objm::JCharMenuDDFieldInfo::m_fieldType));
  TakeText(p.env, p.ObjField(object, objm::JCharMenuDDFieldInfo::m_schema), field->schema, sizeof field->schema);
}

QZJNI_END
