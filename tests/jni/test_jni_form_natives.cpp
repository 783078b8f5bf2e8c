/*
 * Forms and character menus: their peers convert a filled definition both
 * ways (views too), and their object-style natives reach their calls with
 * the expected arguments on the recording fake of the API calls.
 */
#include <cstdlib>
#include <cstring>

#include "form_definition_peers.h"
#include "form_natives.h"
#include "menu_peers.h"
#include "object_natives_fixture.h"

namespace {

using namespace qzjni;
using qzjni_test::ObjectNativesTest;

// The helpers build the Java side of a call. Some tests then use the peers directly, others go
// through the Proxy natives and look at what the fake recorded.
class FormNatives : public ObjectNativesTest {
 protected:
  jobject Schema(const char *name) { return Make("Schema", "(Ljava/lang/String;)V", Str(name)); }
  jobject Menu(const char *name) { return Make("Menu", "(Ljava/lang/String;)V", Str(name)); }
  // The class is a parameter because the plain list and the alias list take different criteria
  // classes that share these two members.
  jobject SchemaCriteria(const char *cls, const char *name, int type) {
    jobject c = Make(cls, "()V");
    SetText(c, "m_schemaName", name);
    SetInt(c, "m_schemaType", type);
    return c;
  }
  // An empty list gives a String[0], not a null array. The elements must be Java strings, as the
  // array is created with that element type.
  jobject MenuCriteria(std::initializer_list<jobject> forms) {
    jobject c = Make("MenuListCriteria", "()V");
    jclass string = env->FindClass("java/lang/String");
    jobjectArray names = env->NewObjectArray(static_cast<jsize>(forms.size()), string, nullptr);
    int i = 0;
    for (jobject f : forms) env->SetObjectArrayElement(names, i++, f);
    SetObject(c, "m_schemaKeys", "[Ljava/lang/String;", names);
    return c;
  }
  std::string NameAt(jobjectArray objects, int i) {
    // A null element gives "null", so a slot that was never filled can be compared as text like
    // the others.
    jobject o = env->GetObjectArrayElement(objects, i);
    return o == nullptr ? "null" : CallText(o, "getName");
  }
};

/* ---- the peers both ways ---- */

TEST_F(FormNatives, SchemaPeerConvertsAFilledFormBothWays) {
  // The filled lists point into these local arrays, so they stay the test's own and must not go to
  // the FreeQZ functions; those are for the copies read back below.
  QZInternalId groups[] = {3, 7};
  QZSortStruct sorts[] = {{1, 1}, {536870913, 2}};
  QZIndexStruct index{};
  index.numFields = 2;
  index.fieldIds[0] = 8;
  index.fieldIds[1] = 9;
  index.unique = QZ_TRUE;
  std::strcpy(index.indexName, "ByStatus");
  QZEntryListFieldStruct columns[] = {{8, 20, " "}, {9, 5, "|"}};
  QZCompoundSchema compound{};
  compound.schemaType = QZ_SCHEMA_REGULAR;
  jobject schema = Schema("HPD");
  JSchema::SetAdminGrpList(schema, QZInternalIdList{2, groups});
  JSchema::SetSortInfo(schema, QZSortList{2, sorts});
  JSchema::SetIndexInfo(schema, QZIndexList{1, &index});
  JSchema::SetEntryListFieldInfo(schema, QZEntryListFieldList{2, columns});
  JSchema::SetCompoundSchema(schema, &compound);
  JSchema::SetDefaultVUI(schema, "Admin View");

  // The receiving structures start zeroed, so a getter that sets nothing fails on its count, and
  // the view name starts with text that must be overwritten.
  QZInternalIdList gotGroups{};
  QZSortList gotSorts{};
  QZIndexList gotIndexes{};
  QZEntryListFieldList gotColumns{};
  QZCompoundSchema gotCompound{};
  QZNameType view = "left over";
  JSchema::GetAdminGrpList(schema, gotGroups);
  JSchema::GetSortInfo(schema, gotSorts);
  JSchema::GetIndexInfo(schema, gotIndexes);
  JSchema::GetEntryListFieldInfo(schema, gotColumns);
  JSchema::GetCompoundSchema(schema, &gotCompound);
  JSchema::GetDefaultVUI(schema, view);
  // The counts are asserted, which ends the test before an element that does not exist is read.
  // Mostly the last element is checked, to show that the conversion went past the first.
  ASSERT_EQ(gotGroups.numItems, 2u);
  EXPECT_EQ(gotGroups.internalIdList[1], 7u);
  ASSERT_EQ(gotSorts.numItems, 2u);
  EXPECT_EQ(gotSorts.sortList[1].fieldId, 536870913u);
  EXPECT_EQ(gotSorts.sortList[1].sortOrder, 2u);
  ASSERT_EQ(gotIndexes.numItems, 1u);
  EXPECT_EQ(gotIndexes.indexList[0].fieldIds[1], 9u);
  EXPECT_STREQ(gotIndexes.indexList[0].indexName, "ByStatus");
  ASSERT_EQ(gotColumns.numItems, 2u);
  EXPECT_EQ(gotColumns.entryListFieldList[0].columnWidth, 20u);
  EXPECT_STREQ(gotColumns.entryListFieldList[1].separator, "|");
  EXPECT_EQ(gotCompound.schemaType, static_cast<QZULong32>(QZ_SCHEMA_REGULAR));
  // Setting the compound part also fills the plain type member of the Java form.
  EXPECT_EQ(GetInt(schema, "m_schemaType"), QZ_SCHEMA_REGULAR);
  EXPECT_STREQ(view, "Admin View");
  // The getters allocated the contents, so the caller frees them; QZ_FALSE keeps the free away
  // from the structures, which are local variables.
  FreeQZInternalIdList(&gotGroups, QZ_FALSE);
  FreeQZSortList(&gotSorts, QZ_FALSE);
  FreeQZIndexList(&gotIndexes, QZ_FALSE);
  FreeQZEntryListFieldList(&gotColumns, QZ_FALSE);
  FreeQZCompoundSchema(&gotCompound, QZ_FALSE);
  /* A form without a default view empties the buffer. */
  JSchema::GetDefaultVUI(Schema("Other"), view);
  EXPECT_STREQ(view, "");
}

TEST_F(FormNatives, MenuAndViewPeersConvertFilledDefinitionsBothWays) {
  // The definition is a reference into this object, which therefore has to stay alive for as long
  // as the menu is used.
  qzjni_test::TwoValueMenu two;
  QZCharMenuStruct &definition = two.menu;
  jobject menu = Menu("Status");
  JMenu::SetRefreshCode(menu, 3);
  JMenu::SetMenuDefinition(menu, &definition);
  QZULong32 refresh = 0;
  QZCharMenuStruct got{};
  JMenu::GetRefreshCode(menu, &refresh);
  JMenu::GetMenuDefinition(menu, &got);
  EXPECT_EQ(refresh, 3u);
  ASSERT_EQ(got.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_LIST));
  ASSERT_EQ(got.u.menuList.numItems, 2u);
  // The second item is compared by label and by value, since either could be lost without the
  // other.
  EXPECT_STREQ(got.u.menuList.charMenuList[1].menuLabel, "Closed");
  EXPECT_STREQ(got.u.menuList.charMenuList[1].u.menuValue, "2");
  FreeQZCharMenuStruct(&got, QZ_FALSE);

  QZPropStruct prop{};
  prop.prop = 20;
  prop.value.dataType = QZ_DATA_TYPE_CHAR;
  // The structure wants a writable pointer but the text is a literal, so this property must never
  // be changed or freed. The free at the end is for the copy in props.
  prop.value.u.charVal = const_cast<char *>("Label");
  jobject view = JView::NewObject("HPD", 536870914);
  JView::SetDisplayProps(view, QZPropList{1, &prop});
  JView::SetLocale(view, "fr_FR");
  JView::SetVUIType(view, 2);
  // The buffers start empty and the numbers at 0, so each value checked below must have come from
  // the view object.
  QZNameType form = "";
  QZInternalId id = 0;
  QZLocaleType locale = "";
  QZULong32 type = 0;
  QZPropList props{};
  JView::GetSchemaName(view, form);
  JView::GetVUIId(view, &id);
  JView::GetLocale(view, locale);
  JView::GetVUIType(view, &type);
  JView::GetDisplayProps(view, props);
  EXPECT_STREQ(form, "HPD");
  EXPECT_EQ(id, 536870914u);
  EXPECT_STREQ(locale, "fr_FR");
  EXPECT_EQ(type, 2u);
  ASSERT_EQ(props.numItems, 1u);
  EXPECT_EQ(props.propList[0].prop, 20u);
  EXPECT_STREQ(props.propList[0].value.u.charVal, "Label");
  FreeQZPropList(&props, QZ_FALSE);
}

/* ---- forms ---- */

TEST_F(FormNatives, CreateSchemaPassesEveryPartAndNoInheritance) {
  // Just the name and the owner are set; the parts that were never filled must not keep the create
  // call from being made.
  jobject schema = Schema("HPD");
  Call(schema, "setOwner", "(Ljava/lang/String;)V", Str("Demo"));
  Java_com_vexo_qzsys_api_Proxy_QZCreateSchema(env, proxy, user, schema);
  ASSERT_EQ(CallNames(), "QZCreateSchema");
  auto args = Calls()[0].args;
  EXPECT_EQ(args[0], "\"HPD\"");
  EXPECT_EQ(args[2], "null");   /* inheritance */
  EXPECT_EQ(args[12], "\"Demo\"");
  EXPECT_EQ(args[13], "null");  /* change diary */
  Java_com_vexo_qzsys_api_Proxy_QZDeleteSchema(env, proxy, user, Str("HPD"), 2);
  // The delete is the second record because there is no Reset in between; its option 2 goes
  // through as it is.
  EXPECT_EQ(Calls()[1].args, (std::vector<std::string>{"\"HPD\"", "2"}));
}

TEST_F(FormNatives, GetSchemaAsksForTheSelectedParts) {
  jobject schema = Schema("HPD");
  // As with fields, a null selection means no call at all.
  Java_com_vexo_qzsys_api_Proxy_QZGetSchema(env, proxy, user, Str("HPD"), nullptr, schema);
  EXPECT_TRUE(Calls().empty());
  // Selection numbers are not the positions of the call's outputs: 0, 6, 8 and 12 turn into ones
  // at positions 0, 9, 10 and 12, the compound part, the default view, the help text and the
  // owner. Position 6 itself, the indexes, stays 0.
  Java_com_vexo_qzsys_api_Proxy_QZGetSchema(env, proxy, user, Str("HPD"), Selection({0, 6, 8, 12}), schema);
  ASSERT_EQ(CallNames(), "QZGetSchema");
  /* compound, inheritance, permissions, admin groups, list fields, sorts,
   * indexes, archive, audit, default view, help, timestamp, owner, last
   * changed, diary, properties */
  EXPECT_EQ(Calls()[0].asked, "1000000001101000");
  EXPECT_EQ(CallText(schema, "getOwner"), "Demo");
  EXPECT_EQ(CallText(schema, "getHelpText"), "help HPD");
  EXPECT_EQ(CallText(schema, "getDefaultVUI"), "Default Admin View");
  // The compound part was asked for, and with it the plain type member is filled too.
  EXPECT_EQ(GetInt(schema, "m_schemaType"), QZ_SCHEMA_REGULAR);
}

TEST_F(FormNatives, ListSchemasAsNamesAliasesAndObjects) {
  jobject criteria = SchemaCriteria("SchemaListCriteria", "HP%", 1);
  // No list count is set yet, so the server lists nothing, and an empty list comes back as null.
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListSchema(env, proxy, user, criteria), nullptr);
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"0", "1", "\"HP%\"", "n=0", "null"}));
  qzfake::SetListCount(2);
  jobjectArray names = Java_com_vexo_qzsys_api_Proxy_QZGetListSchema(env, proxy, user, criteria);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(AsStr(env->GetObjectArrayElement(names, 1)), "Form2");

  jobject aliases = SchemaCriteria("SchemaAliasesCriteria", "HP%", 1);
  SetText(aliases, "m_vuiLabel", "Web");
  // Reset makes the next call the first record again; the list count is set after it so that it
  // holds for that call.
  qzfake::Reset();
  qzfake::SetListCount(2);
  jobjectArray infos = Java_com_vexo_qzsys_api_Proxy_QZGetListSchemaWithAlias(env, proxy, user, aliases);
  // The view label takes the place of the null that ended the plain list call above.
  EXPECT_EQ(Calls()[0].args[4], "\"Web\"");
  ASSERT_NE(infos, nullptr);
  ASSERT_EQ(env->GetArrayLength(infos), 2);
  EXPECT_EQ(CallText(env->GetObjectArrayElement(infos, 0), "getAlias"), "Alias1");

  qzfake::Reset();
  qzfake::SetListCount(2);
  // Works in two steps: one list call for the names, then one QZGetSchema for each name, hence
  // three calls for two forms. Selection 6 is the help text.
  jobjectArray forms = Java_com_vexo_qzsys_api_Proxy_QZGetListSchemaObjects(env, proxy, user, criteria,
                                                                            Selection({6}));
  EXPECT_EQ(CallNames(), "QZGetListSchema,QZGetSchema,QZGetSchema");
  ASSERT_EQ(env->GetArrayLength(forms), 2);
  EXPECT_EQ(NameAt(forms, 1), "Form2");
  EXPECT_EQ(CallText(env->GetObjectArrayElement(forms, 1), "getHelpText"), "help Form2");
  /* Without a selection: the names only. */
  qzfake::Reset();
  qzfake::SetListCount(2);
  forms = Java_com_vexo_qzsys_api_Proxy_QZGetListSchemaObjects(env, proxy, user, criteria, nullptr);
  // The list already brings the names, so without a selection there is nothing left to fetch and
  // the second step is dropped.
  EXPECT_EQ(CallNames(), "QZGetListSchema");
  EXPECT_EQ(NameAt(forms, 0), "Form1");
}

TEST_F(FormNatives, SetSchemaPassesOnlyTheSelectedParts) {
  jobject schema = Schema("HPD");
  Call(schema, "setNewName", "(Ljava/lang/String;)V", Str("HPD2"));
  Call(schema, "setHelpText", "(Ljava/lang/String;)V", Str("About"));
  // Three flags give three arguments: the new name, the help text, and one part that was never set
  // on the object. That one goes as an empty text, while a part not selected goes as null, so
  // selecting an unset text is not the same as leaving it out.
  Java_com_vexo_qzsys_api_Proxy_QZSetSchema(env, proxy, user, schema, Bools(14, {0, 2, 12}));
  ASSERT_EQ(CallNames(), "QZSetSchema");
  EXPECT_EQ(Calls()[0].args,
            (std::vector<std::string>{"\"HPD\"", "\"HPD2\"", "null", "null", "null", "null", "null", "null", "null",
                                      "null", "null", "\"\"", "\"About\"", "null", "null", "null", "0"}));
}

/* ---- character menus ---- */

TEST_F(FormNatives, MenuCallsGetTheirArguments) {
  // One menu object is used for the create and the set, so the refresh code 2 must arrive in both
  // calls.
  jobject menu = Menu("Status");
  JMenu::SetRefreshCode(menu, 2);
  Java_com_vexo_qzsys_api_Proxy_QZCreateMenu(env, proxy, user, menu);
  Java_com_vexo_qzsys_api_Proxy_QZDeleteMenu(env, proxy, user, Str("Status"), 1);
  Call(menu, "setOwner", "(Ljava/lang/String;)V", Str("Demo"));
  // Flags 3 and 5 are off by one from each other's neighbours: they select the refresh code in
  // argument 2 and the owner in argument 5.
  Java_com_vexo_qzsys_api_Proxy_QZSetMenu(env, proxy, user, menu, Bools(8, {3, 5}));
  auto calls = Calls();
  ASSERT_EQ(CallNames(), "QZCreateCharMenu,QZDeleteCharMenu,QZSetCharMenu");
  // Create passes the refresh code by value, as 2. Set passes it by pointer, as *2, because a null
  // there has to say that it is not selected.
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"\"Status\"", "2", "set", "null", "\"\"", "null", "n=0"}));
  EXPECT_EQ(calls[1].args, (std::vector<std::string>{"\"Status\"", "1"}));
  EXPECT_EQ(calls[2].args,
            (std::vector<std::string>{"\"Status\"", "null", "*2", "null", "null", "\"Demo\"", "null", "null"}));
}

TEST_F(FormNatives, GetMenuAsksForTheSelectedParts) {
  jobject menu = Menu("Status");
  // An empty selection object has the same effect as a null one has for forms: no call.
  Java_com_vexo_qzsys_api_Proxy_QZGetMenu(env, proxy, user, Str("Status"), Selection({}, "MenuCriteria"), menu);
  EXPECT_TRUE(Calls().empty());
  Java_com_vexo_qzsys_api_Proxy_QZGetMenu(env, proxy, user, Str("Status"), Selection({0, 2}, "MenuCriteria"), menu);
  ASSERT_EQ(CallNames(), "QZGetCharMenu");
  // One digit for each of the eight outputs. Here 0 and 2 do land at positions 0 and 2, and bring
  // the refresh code and the help text.
  EXPECT_EQ(Calls()[0].asked, "10100000");
  EXPECT_EQ(CallInt(menu, "getRefreshCode"), 2);
  EXPECT_EQ(CallText(menu, "getHelpText"), "help Status");
}

TEST_F(FormNatives, ListMenusAsNamesAndAsObjectsByVersion) {
  jobject criteria = MenuCriteria({Str("HPD")});
  EXPECT_EQ(Java_com_vexo_qzsys_api_Proxy_QZGetListMenu(env, proxy, user, criteria), nullptr);
  // The one form name arrives as a list of length 1. The null result is again the empty list.
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"0", "n=1", "n=0", "null"}));
  // With 7.0.01 the two listed menus come by one call. With 6.3 each has its own QZGetCharMenu, so
  // two menus give four calls in all. The last column is what the user remembers afterwards.
  const struct {
    const char *version;
    const char *calls;
    int cached;
  } kCases[] = {{"7.0.01", "QZGetListCharMenu,QZGetServerInfo,QZGetMultipleCharMenus", 1},
                {"6.3", "QZGetListCharMenu,QZGetServerInfo,QZGetCharMenu,QZGetCharMenu", 0}};
  for (const auto &c : kCases) {
    SCOPED_TRACE(c.version);
    // A new user has no remembered answer yet; with the one from the first round QZGetServerInfo
    // would be missing from the second.
    user = NewUser();
    SetText(user, "m_user", "Demo");
    qzfake::Reset();
    qzfake::SetListCount(2);
    qzfake::SetServerVersion(c.version);
    jobjectArray menus = Java_com_vexo_qzsys_api_Proxy_QZGetListMenuObjects(env, proxy, user, criteria,
                                                                            Selection({2}, "MenuCriteria"));
    EXPECT_EQ(CallNames(), c.calls);
    // 1 stands for supported and 0 for asked and not supported, the value other tests set
    // beforehand to reach the one-by-one path directly.
    EXPECT_EQ(GetInt(user, "m_isGetMultipleCharMenusSupported"), c.cached);
    ASSERT_NE(menus, nullptr);
    ASSERT_EQ(env->GetArrayLength(menus), 2);
    // Whichever way was taken, the menus must come back in listed order with the selected part
    // filled.
    EXPECT_EQ(NameAt(menus, 1), "Menu2");
    EXPECT_EQ(CallText(env->GetObjectArrayElement(menus, 1), "getHelpText"), "help Menu2");
  }
}

/* Menus and forms fetched one by one stop at the first failure, whose
 * QZException stays pending; the later elements stay null. */
TEST_F(FormNatives, PerObjectFetchesOfMenusAndFormsStopAtTheFirstFailure) {
  SetInt(user, "m_isGetMultipleCharMenusSupported", 0);
  qzfake::SetListCount(3);
  // The index counts from 0, so the second of three fetches fails. The third must not be made,
  // which is why the record shows two.
  qzfake::FailCalls("QZGetCharMenu", 1);
  jobjectArray menus = Java_com_vexo_qzsys_api_Proxy_QZGetListMenuObjects(env, proxy, user, MenuCriteria({}),
                                                                          Selection({2}, "MenuCriteria"));
  // Takes the pending exception first, since NameAt makes JNI calls that are not allowed while one
  // is pending.
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(CallNames(), "QZGetListCharMenu,QZGetCharMenu,QZGetCharMenu");
  // The array is returned despite the failure, at its full length of three: what was fetched
  // before it is kept, and the rest reads as null.
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(NameAt(menus, 0), "Menu1");
  EXPECT_EQ(NameAt(menus, 1), "null");
  EXPECT_EQ(NameAt(menus, 2), "null");

  qzfake::Reset();
  qzfake::SetListCount(3);
  // Now the first fetch fails, so a single QZGetSchema is recorded for three listed forms and not
  // even element 0 is filled.
  qzfake::FailCalls("QZGetSchema", 0);
  jobjectArray forms = Java_com_vexo_qzsys_api_Proxy_QZGetListSchemaObjects(
      env, proxy, user, SchemaCriteria("SchemaListCriteria", "", 0), Selection({6}));
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(CallNames(), "QZGetListSchema,QZGetSchema");
  ASSERT_NE(forms, nullptr);
  EXPECT_EQ(NameAt(forms, 0), "null");
}

TEST_F(FormNatives, MenusWithoutASelectionCarryTheirNamesOnly) {
  SetInt(user, "m_isGetMultipleCharMenusSupported", 0);
  qzfake::SetListCount(2);
  jobjectArray menus =
      Java_com_vexo_qzsys_api_Proxy_QZGetListMenuObjects(env, proxy, user, MenuCriteria({}), nullptr);
  ASSERT_NE(menus, nullptr);
  // Neither a fetch nor a version query: the names from the list call are all that is needed.
  EXPECT_EQ(CallNames(), "QZGetListCharMenu");
  EXPECT_EQ(NameAt(menus, 0), "Menu1");
  // The help text was never fetched, so the getter returns a null string, which CallText shows as
  // "null".
  EXPECT_EQ(CallText(env->GetObjectArrayElement(menus, 0), "getHelpText"), "null");
}

TEST_F(FormNatives, ExpandMenuGivesTheExpandedMenuWhateverTheReturnCode) {
  // The item and the definition are local and the menu value is a literal, so the test frees none
  // of them.
  QZCharMenuItemStruct item{};
  std::strcpy(item.menuLabel, "A");
  item.menuType = QZ_MENU_TYPE_VALUE;
  item.u.menuValue = const_cast<char *>("a");
  QZCharMenuStruct definition{};
  definition.menuType = QZ_CHAR_MENU_LIST;
  definition.u.menuList = {1, &item};
  // Made once and used in both rounds, so the first expansion must leave it fit for the second.
  jobject info = JCharMenuInfo::NewObject(&definition);
  for (int code : {0, 2}) {
    SCOPED_TRACE(code);
    qzfake::Reset();
    qzfake::SetReturnCode(code);
    jobject expanded = Java_com_vexo_qzsys_api_Proxy_QZExpandMenu(env, proxy, user, info);
    // Also clears the exception of the round with code 2, so that getMenuType can be called on the
    // result afterwards.
    EXPECT_EQ(TakeException(), code == 0 ? "" : "com.vexo.qzsys.api.QZException");
    ASSERT_EQ(CallNames(), "QZExpandCharMenu");
    EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"set"}));
    /* The fake leaves the expanded menu cleared: a menu of no kind. */
    if (expanded != nullptr) EXPECT_EQ(CallInt(expanded, "getMenuType"), 0);
  }
}

}  // namespace
