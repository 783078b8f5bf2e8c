/*
 * Character menus of every kind through the object peers, both ways, in a
 * live virtual machine (-Xcheck:jni): each kind round trip, the kinds
 * without a Java form, the readers' edge cases, sub-menus nested 50 levels,
 * menus nested past the bound (and a Java menu that contains itself)
 * refused whole, and a list of 10,000 items within bounded local
 * references.
 */
#include <string>

#include "local_refs.h"
#include "menu_peers.h"
#include "object_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Calloc;
using qzjni_test::ClassOf;
using qzjni_test::Dup;
using qzjni_test::JniTest;
using qzjni_test::Mid;

// Builds the Java side of the tests, including menus that no structure would produce, such as a
// null label or a list that contains itself.
class Menus : public JniTest {
 protected:
  /* A new object of class `cls` through constructor row `ctor`. */
  template <class... A>
  jobject Make(int cls, int ctor, A... args) {
    // The arguments pass through a C variadic call, so nothing checks them against the
    // constructor's signature: they must come in its order and with its types. A nullptr crosses
    // as a null reference.
    return qzjni_test::Checked(env, env->NewObject(ClassOf(cls), Mid(cls, ctor), args...));
  }
  jobjectArray Items(std::initializer_list<jobject> items) {
    // The elements start as null and are filled in the order given, which becomes the order of the
    // menu's items.
    jobjectArray a = env->NewObjectArray(static_cast<jsize>(items.size()), ClassOf(objc::JCharMenuItemInfo), nullptr);
    jsize i = 0;
    for (jobject item : items) {
      env->SetObjectArrayElement(a, i++, item);
    }
    return a;
  }
  jintArray Ints(std::initializer_list<jint> values) {
    jintArray a = env->NewIntArray(static_cast<jsize>(values.size()));
    // Copies the values into the Java array in one call; the array's length is what the readers
    // see as the number of labels.
    env->SetIntArrayRegion(a, 0, static_cast<jsize>(values.size()), values.begin());
    return a;
  }
  jobject ValueItem(const char *label, const char *value) {
    return Make(objc::JCharMenuItemInfo, objm::JCharMenuItemInfo::mIDconstructor, Str(label), Str(value));
  }
  // The menu may be null, which gives an item of the sub-menu kind without contents.
  jobject MenuItem(const char *label, jobject menu) {
    return Make(objc::JCharMenuItemInfo, objm::JCharMenuItemInfo::mIDconstructor2, Str(label), menu);
  }
  jobject ListMenu(std::initializer_list<jobject> items) {
    return Make(objc::JCharMenuListInfo, objm::JCharMenuListInfo::mIDconstructor, Items(items));
  }
  // Writes past the constructors, to give an item a type that they do not offer. The descriptor
  // "I" limits it to int fields.
  void SetIntField(jobject o, const char *name, jint v) {
    env->SetIntField(o, env->GetFieldID(env->GetObjectClass(o), name, "I"), v);
  }
};

/* A text of everything a menu holds, to compare a menu with its round
 * trip. */
std::string MenuText(const QZCharMenuStruct *menu);

// Prints the full fixed number of places, unused ones as 0, so ids {8,9} read "8,9,0,0,0," and a
// leftover in a later place shows. The overload below does the same for signed indexes.
std::string Ids(const QZInternalId *ids) {
  std::string s;
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    s += std::to_string(ids[i]) + ",";
  }
  return s;
}
std::string Ids(const QZLong32 *ids) {
  std::string s;
  for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
    s += std::to_string(ids[i]) + ",";
  }
  return s;
}
// Quotes a text that exists, so an empty one ('') differs from a missing one ((null)).
std::string Text(const char *t) { return t == nullptr ? "(null)" : "'" + std::string(t) + "'"; }

// Walks the menu and calls itself for sub-menus, so two menus can be compared by content although
// their pointers differ. The kind comes first, which keeps menus of different kinds from comparing
// equal.
std::string MenuText(const QZCharMenuStruct *menu) {
  if (menu == nullptr) {
    return "(no menu)";
  }
  std::string s = "type " + std::to_string(menu->menuType) + " ";
  const auto &u = menu->u;
  switch (menu->menuType) {
    case QZ_CHAR_MENU_LIST:
      s += "[";
      for (QZULong32 i = 0; i < u.menuList.numItems; ++i) {
        const QZCharMenuItemStruct &item = u.menuList.charMenuList[i];
        s += Text(item.menuLabel) + ":" + std::to_string(item.menuType) + "=";
        // The value and the sub-menu share a union, so the item's type decides which pointer may
        // be read. An item of another type prints nothing after the "=".
        s += item.menuType == QZ_MENU_TYPE_VALUE  ? Text(item.u.menuValue)
             : item.menuType == QZ_MENU_TYPE_MENU ? "{" + MenuText(item.u.childMenu) + "}"
                                                  : "";
        s += ";";
      }
      return s + "]";
    case QZ_CHAR_MENU_QUERY:
      // Of the qualifier only the operation and the field id are printed, which is all that the
      // query menu built by Kind fills in.
      return s + u.menuQuery.schema + "@" + u.menuQuery.server + " q" +
             std::to_string(u.menuQuery.qualifier.operation) + "/" + std::to_string(u.menuQuery.qualifier.u.fieldId) +
             " labels " + Ids(u.menuQuery.labelField) + " value " + std::to_string(u.menuQuery.valueField) +
             " sort " + std::to_string(u.menuQuery.sortOnLabel) + " sample " + u.menuQuery.sampleSchema + "@" +
             u.menuQuery.sampleServer;
    case QZ_CHAR_MENU_FILE:
      return s + std::to_string(u.menuFile.fileLocation) + " " + Text(u.menuFile.filename);
    case QZ_CHAR_MENU_SQL:
      return s + u.menuSQL.server + " " + Text(u.menuSQL.sqlCommand) + " labels " + Ids(u.menuSQL.labelIndex) +
             " value " + std::to_string(u.menuSQL.valueIndex);
    case QZ_CHAR_MENU_DATA_DICTIONARY: {
      const QZCharMenuDDStruct &dd = u.menuDD;
      s += std::string(dd.server) + " " + std::to_string(dd.nameType) + "/" + std::to_string(dd.valueFormat) + "/" +
           std::to_string(dd.structType);
      // structType tells which part of the union is filled; with any other value neither is
      // printed, as in "type 6 srv 3/4/0".
      if (dd.structType == 1) {
        s += " form " + std::to_string(dd.u.formDefn.schemaType) + "/" + std::to_string(dd.u.formDefn.includeHidden);
      } else if (dd.structType == 2) {
        s += " field " + std::to_string(dd.u.fieldDefn.fieldType) + "/" + dd.u.fieldDefn.schema;
      }
      return s;
    }
    default:
      return s;
  }
}

// The label is copied into the item's own array and must fit it. The value becomes a block that
// belongs to the item and is released with the menu.
void SetValueItem(QZCharMenuItemStruct &item, const char *label, const char *value) {
  strcpy(item.menuLabel, label);
  item.menuType = QZ_MENU_TYPE_VALUE;
  item.u.menuValue = Dup(value);
}

/* A list menu of `n` value items. */
void ListOf(QZCharMenuStruct &menu, int n) {
  menu.menuType = QZ_CHAR_MENU_LIST;
  menu.u.menuList.numItems = static_cast<QZULong32>(n);
  // The items are zeroed, so members that SetValueItem does not set have a known value. What the
  // menu held before is overwritten without being released, so it must own nothing yet.
  menu.u.menuList.charMenuList = static_cast<QZCharMenuItemStruct *>(calloc(n, sizeof(QZCharMenuItemStruct)));
  for (int i = 0; i < n; ++i) {
    std::string label = "item " + std::to_string(i);
    SetValueItem(menu.u.menuList.charMenuList[i], label.c_str(), std::to_string(i).c_str());
  }
}

/* A list menu whose first item is a sub-menu, `levels` deep below it; the
 * innermost menu is a list of one value. */
void Nested(QZCharMenuStruct &menu, int levels) {
  // Each pass turns the current menu into a list of two and steps into its first item. With 2
  // levels this gives two lists of two and, after the loop, one list of one: always one menu more
  // than levels.
  QZCharMenuStruct *at = &menu;
  for (int level = 0; level < levels; ++level) {
    ListOf(*at, 2);
    QZCharMenuItemStruct &first = at->u.menuList.charMenuList[0];
    // ListOf gave this item a value block. The child pointer takes its place in the union, so the
    // block must be freed first or it would be lost.
    free(first.u.menuValue);
    first.menuType = QZ_MENU_TYPE_MENU;
    first.u.childMenu = Calloc<QZCharMenuStruct>();
    at = first.u.childMenu;
  }
  // The innermost list holds a plain value, which is where a walk down the first items ends.
  ListOf(*at, 1);
}

/* The menus of each kind that travel both ways. */
QZCharMenuStruct Kind(int which) {
  // Starts from zeros, so whatever a case does not set compares as 0 or empty. The menu is
  // returned by value together with its blocks, and the caller has to release them.
  QZCharMenuStruct m{};
  auto &u = m.u;
  switch (which) {
    case 0: ListOf(m, 3); break;
    case 1: {
      /* The second item a sub-menu whose own item is a sub-menu again. */
      ListOf(m, 3);
      QZCharMenuItemStruct &second = u.menuList.charMenuList[1];
      free(second.u.menuValue);
      second.menuType = QZ_MENU_TYPE_MENU;
      second.u.childMenu = Calloc<QZCharMenuStruct>();
      // The sub-menu itself nests two further, so menus lie three deep below the outer list, and
      // not in its first item.
      Nested(*second.u.childMenu, 2);
      // Shortens the third value to an empty text, which must come back as '' and not as (null).
      u.menuList.charMenuList[2].u.menuValue[0] = '\0';
      break;
    }
    case 2:
      m.menuType = QZ_CHAR_MENU_QUERY;
      strcpy(u.menuQuery.schema, "Orders");
      strcpy(u.menuQuery.server, "srv");
      u.menuQuery.qualifier.operation = QZ_COND_OP_FROM_FIELD;
      u.menuQuery.qualifier.u.fieldId = 536870950;
      for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
        // With five places the ids run from 536870913 to 536870917, all different, so a swapped or
        // repeated place would show.
        u.menuQuery.labelField[i] = 536870913u + i;
      }
      u.menuQuery.valueField = 4000000000u; /* crosses as a negative int and back */
      u.menuQuery.sortOnLabel = 1;
      break;
    case 3:
      m.menuType = QZ_CHAR_MENU_FILE;
      u.menuFile = {QZ_MENU_FILE_CLIENT, Dup("/tmp/menu.txt")};
      break;
    case 4:
      m.menuType = QZ_CHAR_MENU_SQL;
      strcpy(u.menuSQL.server, "db");
      u.menuSQL.sqlCommand = Dup("SELECT a, b FROM t");
      for (int i = 0; i < QZ_MAX_MENU_LABEL_FIELDS; ++i) {
        // Gives -2, -1, 0, 1, 2, so that negative indexes and zero are carried too.
        u.menuSQL.labelIndex[i] = i - 2;
      }
      u.menuSQL.valueIndex = -1;
      break;
    case 5:
      m.menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
      strcpy(u.menuDD.server, "srv");
      u.menuDD.nameType = 2;
      u.menuDD.valueFormat = 3;
      // 1 selects the form part of the union and the default case below uses 2 for the field part;
      // the value must match the part that is filled.
      u.menuDD.structType = 1;
      u.menuDD.u.formDefn = {4, 1};
      break;
    default:
      m.menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
      strcpy(u.menuDD.server, "srv");
      u.menuDD.nameType = 1;
      u.menuDD.valueFormat = 2;
      u.menuDD.structType = 2;
      u.menuDD.u.fieldDefn.fieldType = 7;
      strcpy(u.menuDD.u.fieldDefn.schema, "Orders");
      break;
  }
  return m;
}

TEST_F(Menus, EveryKindConvertsBothWays) {
  // Covers the cases 0 to 5 of Kind and, with 6, its default.
  for (int which = 0; which < 7; ++which) {
    SCOPED_TRACE(which);
    QZCharMenuStruct menu = Kind(which);
    jobject object = JCharMenuInfo::NewObject(&menu);
    ASSERT_NE(object, nullptr);
    QZCharMenuStruct back{};
    // The target is zeroed first, so a member that the reader leaves out differs from the
    // original's value instead of holding stray bytes.
    JCharMenuInfo::GetValue(object, &back);
    EXPECT_EQ(MenuText(&back), MenuText(&menu));
    env->DeleteLocalRef(object);
    // Source and copy own separate blocks and are each released; the structures themselves are on
    // the stack.
    FreeQZCharMenuStruct(&menu, 0);
    FreeQZCharMenuStruct(&back, 0);
  }
}

/* The sample form and server reach Java, and the menu conversion does not
 * read them back (their own readers do). */
TEST_F(Menus, QuerySampleReachesJavaOnly) {
  QZCharMenuStruct menu = Kind(2);
  strcpy(menu.u.menuQuery.sampleSchema, "Sample");
  strcpy(menu.u.menuQuery.sampleServer, "srv2");
  jobject object = JCharMenuInfo::NewObject(&menu);
  ASSERT_NE(object, nullptr);
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(object, &back);
  // The target was zeroed, so an empty first byte means that the menu reader left the sample form
  // alone.
  EXPECT_EQ(back.u.menuQuery.sampleSchema[0], '\0');
  // The starting text differs from what is expected, so the readers must really write their
  // result.
  QZNameType schema = "keep";
  QZServerNameType server = "keep";
  JCharMenuQueryInfo::GetSampleSchemaName(object, schema);
  JCharMenuQueryInfo::GetSampleServerName(object, server);
  EXPECT_STREQ(schema, "Sample");
  EXPECT_STREQ(server, "srv2");
  FreeQZCharMenuStruct(&menu, 0);
  FreeQZCharMenuStruct(&back, 0);
}

TEST_F(Menus, KindsWithoutAJavaFormGiveNull) {
  QZCharMenuStruct none{};
  EXPECT_EQ(JCharMenuInfo::NewObject(&none), nullptr);
  QZCharMenuStruct unknown{};
  unknown.menuType = 9;
  EXPECT_EQ(JCharMenuInfo::NewObject(&unknown), nullptr);
  QZCharMenuStruct ss{};
  ss.menuType = QZ_CHAR_MENU_SERVER_SIDE;
  strcpy(ss.u.menuSS.menuName, "Expand");
  EXPECT_EQ(JCharMenuInfo::NewObject(&ss), nullptr);
  QZCharMenuStruct dd = Kind(5);
  // Neither 1 nor 2, so the data-dictionary menu has no form or field part to convert and is
  // refused like an unknown kind.
  dd.u.menuDD.structType = 3;
  EXPECT_EQ(JCharMenuInfo::NewObject(&dd), nullptr);
  EXPECT_EQ(JCharMenuInfo::NewObject(nullptr), nullptr);
  /* An item of neither kind leaves its element null. */
  QZCharMenuStruct list = Kind(0);
  // One bad item does not refuse the list: its element stays null and the neighbours keep their
  // places.
  list.u.menuList.charMenuList[1].menuType = 5;
  jobject object = JCharMenuInfo::NewObject(&list);
  ASSERT_NE(object, nullptr);
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(object, &back);
  ASSERT_EQ(back.u.menuList.numItems, 3u);
  // Reading the null element gives a zeroed item, while the count above stays 3.
  EXPECT_EQ(back.u.menuList.charMenuList[1].menuType, 0u);
  EXPECT_EQ(back.u.menuList.charMenuList[1].menuLabel[0], '\0');
  // The item still owns the value that Kind gave it, so its type is set back to match before the
  // menu is released.
  list.u.menuList.charMenuList[1].menuType = QZ_MENU_TYPE_VALUE;
  FreeQZCharMenuStruct(&list, 0);
  FreeQZCharMenuStruct(&back, 0);
}

/* A null object leaves the menu as it was; fewer or more label ids than
 * five; an item of a sub-menu without contents; a null label; an item of
 * another type; a data-dictionary menu of neither forms nor fields. */
TEST_F(Menus, ReadersFromJava) {
  QZCharMenuStruct kept = Kind(3);
  JCharMenuInfo::GetValue(nullptr, &kept);
  // The leading 3 is the menu type and the 2 is the file location, both as Kind(3) set them.
  EXPECT_EQ(MenuText(&kept), "type 3 2 '/tmp/menu.txt'");
  FreeQZCharMenuStruct(&kept, 0);

  // Seven ids are more than the structure holds and are cut to the first five; two are fewer, and
  // the rest must read as 0.
  for (auto labels : {Ints({1, 2, 3, 4, 5, 6, 7}), Ints({8, 9})}) {
    jobject q = Make(objc::JCharMenuQueryInfo, objm::JCharMenuQueryInfo::init_10, Str("F"), Str("S"), nullptr, labels,
                     11, JNI_FALSE, nullptr, nullptr);
    QZCharMenuStruct back{};
    // Puts a stray id into the last place: with only two ids from Java it must be cleared to 0,
    // not left at 99.
    back.u.menuQuery.labelField[4] = 99;
    JCharMenuInfo::GetValue(q, &back);
    EXPECT_EQ(back.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_QUERY));
    EXPECT_EQ(Ids(back.u.menuQuery.labelField), env->GetArrayLength(labels) == 7 ? "1,2,3,4,5," : "8,9,0,0,0,");
    EXPECT_EQ(back.u.menuQuery.valueField, 11u);
    // The query was made with a null qualifier, which reads as operation 0.
    EXPECT_EQ(back.u.menuQuery.qualifier.operation, 0u);
  }

  jobject unnamed = ValueItem("x", "v");
  // The item is built with a label and the field is then cleared, so the reader meets a null
  // string in an otherwise complete item.
  env->SetObjectField(unnamed, env->GetFieldID(env->GetObjectClass(unnamed), "m_label", "Ljava/lang/String;"),
                      nullptr);
  jobject other = ValueItem("other", "v");
  SetIntField(other, "m_type", 7);
  jobject menu = ListMenu({MenuItem("empty", nullptr), unnamed, other});
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(menu, &back);
  ASSERT_EQ(back.u.menuList.numItems, 3u);
  const QZCharMenuItemStruct *items = back.u.menuList.charMenuList;
  // An item without a sub-menu still gets a child structure, one of the kind NONE, so code that
  // follows childMenu finds no null pointer here.
  ASSERT_NE(items[0].u.childMenu, nullptr);
  EXPECT_EQ(items[0].u.childMenu->menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  // Compares the whole label array and not just its first byte: every byte must be 0.
  EXPECT_EQ(std::string(items[1].menuLabel, sizeof items[1].menuLabel), std::string(sizeof(QZNameType), '\0'));
  EXPECT_STREQ(items[1].u.menuValue, "v");
  EXPECT_STREQ(items[2].menuLabel, "other");
  EXPECT_EQ(items[2].menuType, 7u);
  // The Java item does hold "v", but with the type 7 its value is not read; type and label still
  // arrive.
  EXPECT_EQ(items[2].u.menuValue, nullptr);
  FreeQZCharMenuStruct(&back, 0);

  jobject plainDD = Make(objc::JCharMenuDDInfo, objm::JCharMenuDDInfo::init_4, Str("srv"), 3, 4);
  QZCharMenuStruct dd{};
  JCharMenuInfo::GetValue(plainDD, &dd);
  // Name type 3 and value format 4 come from the constructor, and the final 0 says that neither
  // forms nor fields were given.
  EXPECT_EQ(MenuText(&dd), "type 6 srv 3/4/0");
}

/* From Java only: the server text is a block of its own even without a
 * server; keywords and parameters come as field values. */
TEST_F(Menus, ServerSideMenuFromJava) {
  jclass itemClass = ClassOf(objc::JEntryItem);
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = Dup("abc");
  jobject value = JValue::NewObject(&v);
  jobject keyword = Make(objc::JEntryItem, objm::JEntryItem::init_3, 536870913, value);
  // Both elements of the array are set to the same keyword object, so the structure must still get
  // two entries; the second one is checked below.
  jobjectArray keywords = env->NewObjectArray(2, itemClass, keyword);
  // The cast gives both elements one type, which the braced list needs for its type to be deduced.
  for (const char *server : {static_cast<const char *>(nullptr), "srv"}) {
    jobject ss = Make(objc::JCharMenuSSInfo, objm::JCharMenuSSInfo::init_5, server ? Str(server) : nullptr,
                      Str("Expand"), keywords, nullptr);
    QZCharMenuStruct back{};
    JCharMenuInfo::GetValue(ss, &back);
    EXPECT_EQ(back.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_SERVER_SIDE));
    // Must hold for the null server too: that one arrives as a block with an empty text, not as a
    // null pointer.
    ASSERT_NE(back.u.menuSS.server, nullptr);
    EXPECT_STREQ(back.u.menuSS.server, server ? server : "");
    EXPECT_STREQ(back.u.menuSS.menuName, "Expand");
    ASSERT_EQ(back.u.menuSS.keywordList.numItems, 2u);
    EXPECT_EQ(back.u.menuSS.keywordList.fieldValueList[1].fieldId, 536870913u);
    EXPECT_STREQ(back.u.menuSS.keywordList.fieldValueList[1].value.u.charVal, "abc");
    // The parameters were passed as null, which reads as an empty list.
    EXPECT_EQ(back.u.menuSS.parameterList.numItems, 0u);
    EXPECT_EQ(back.u.menuSS.schema, nullptr);
    FreeQZCharMenuStruct(&back, 0);
  }
  // The field value v stays with the test after the Java object was made from it, so its text is
  // released here.
  FreeQZValueStruct(&v, 0);
}

TEST_F(Menus, SubMenusNestFiftyLevels) {
  QZCharMenuStruct menu{};
  Nested(menu, 50);
  jobject object = JCharMenuInfo::NewObject(&menu);
  ASSERT_NE(object, nullptr);
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(object, &back);
  EXPECT_EQ(MenuText(&back), MenuText(&menu));
  int depth = 0;
  // Follows the first item of each list, as Nested built them, and stops at the innermost list,
  // whose first item is a value. Every list has at least one item, so element 0 can be read.
  for (const QZCharMenuStruct *at = &back; at->u.menuList.charMenuList[0].menuType == QZ_MENU_TYPE_MENU;
       at = at->u.menuList.charMenuList[0].u.childMenu) {
    ++depth;
  }
  EXPECT_EQ(depth, 50);
  FreeQZCharMenuStruct(&menu, 0);
  FreeQZCharMenuStruct(&back, 0);
}

/* Past the bound the whole menu is refused, either way; the next menu
 * converts again. */
TEST_F(Menus, NestingPastTheBoundIsRefusedWhole) {
  QZCharMenuStruct deepest{};
  // Exactly at the bound, which must still convert in both directions; the refusals below begin
  // one level further.
  Nested(deepest, kMaxMenuDepth);
  jobject object = JCharMenuInfo::NewObject(&deepest);
  ASSERT_NE(object, nullptr);
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(object, &back);
  EXPECT_EQ(MenuText(&back), MenuText(&deepest));
  FreeQZCharMenuStruct(&back, 0);

  QZCharMenuStruct tooDeep{};
  Nested(tooDeep, kMaxMenuDepth + 1);
  // The result is null and not a menu cut off at the bound.
  EXPECT_EQ(JCharMenuInfo::NewObject(&tooDeep), nullptr);
  FreeQZCharMenuStruct(&tooDeep, 0);

  /* A Java menu made one level deeper than the bound. */
  jobject inner = JCharMenuInfo::NewObject(&deepest);
  ASSERT_NE(inner, nullptr);
  // The inner menu is already at the bound, so one list around it makes kMaxMenuDepth + 1 levels,
  // a menu that the writer itself would refuse to build.
  jobject outer = ListMenu({MenuItem("deeper", inner)});
  QZCharMenuStruct refused{};
  JCharMenuInfo::GetValue(outer, &refused);
  EXPECT_EQ(refused.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  // Nothing of the levels already read may remain, so the refused menu has no items that would
  // need releasing.
  EXPECT_EQ(refused.u.menuList.charMenuList, nullptr);
  FreeQZCharMenuStruct(&deepest, 0);

  // An ordinary nested menu after the refusals shows that no depth is carried over from a
  // conversion that was given up.
  QZCharMenuStruct next = Kind(1);
  jobject again = JCharMenuInfo::NewObject(&next);
  ASSERT_NE(again, nullptr);
  FreeQZCharMenuStruct(&next, 0);
}

/* A Java list whose item holds the list itself ends at the bound. */
TEST_F(Menus, JavaMenuContainingItselfIsRefused) {
  // The list has to exist before an item can refer to it, so it is built with plain values first
  // and its items are replaced afterwards.
  jobject self = ListMenu({ValueItem("a", "1"), ValueItem("b", "2")});
  jobject item = MenuItem("loop", self);
  jobjectArray items = Items({ValueItem("a", "1"), item});
  env->SetObjectField(self, env->GetFieldID(env->GetObjectClass(self), "m_items",
                                            "[Lcom/vexo/qzsys/api/CharMenuItemInfo;"), items);
  QZCharMenuStruct back{};
  JCharMenuInfo::GetValue(self, &back);
  EXPECT_EQ(back.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  // The first item is an ordinary value that could be read, yet it is not kept either: the refusal
  // empties the whole menu.
  EXPECT_EQ(back.u.menuList.numItems, 0u);
}

TEST_F(Menus, TenThousandItemsKeepLocalReferencesBounded) {
  QZCharMenuStruct menu{};
  ListOf(menu, 10000);
  jobject object;
  {
    // The counter covers only the conversion, as the braces end it before the next one begins.
    qzjni_test::LocalRefCount refs(env);
    object = JCharMenuInfo::NewObject(&menu);
    ASSERT_NE(object, nullptr);
    // Only the returned menu object may still be referenced.
    EXPECT_EQ(refs.Live(), 1);
    // The peak must not grow with the number of items: at one reference kept per item it would
    // reach 10000, so each item's references have to be released on the way.
    EXPECT_LT(refs.Peak(), 32);
  }
  QZCharMenuStruct back{};
  {
    qzjni_test::LocalRefCount refs(env);
    JCharMenuInfo::GetValue(object, &back);
    // Reading returns no Java object, so no reference may be left at all.
    EXPECT_EQ(refs.Live(), 0);
    EXPECT_LT(refs.Peak(), 32);
  }
  ASSERT_EQ(back.u.menuList.numItems, 10000u);
  // The last item shows that the list was carried through to its end and in order.
  EXPECT_STREQ(back.u.menuList.charMenuList[9999].menuLabel, "item 9999");
  EXPECT_STREQ(back.u.menuList.charMenuList[9999].u.menuValue, "9999");
  FreeQZCharMenuStruct(&menu, 0);
  FreeQZCharMenuStruct(&back, 0);
}

}  // namespace
