/*
 * The object-style natives of character menus: create, delete, get, list
 * (as names or as Menu objects), set and expand.
 */
#include <cstdlib>

#include "criteria_peers.h"
#include "form_definition_peers.h"
#include "form_natives.h"
#include "jni_lists.h"
#include "list_items.h"
#include "menu_peers.h"
#include "base_item_peers.h"

using namespace qzjni;

namespace {

/* The positions of a menu's change (boolean[] of QZSetMenu). */
enum MenuChange { kChangeName = 0, kChangeHelpText = 2, kChangeOwner, kChangeDiary, kChangeRefresh, kChangeDefinition,
                  // After the explicit 2 the values count on: owner 3, diary 4, refresh code 5,
                  // definition 6, properties 7. Position 1 has no name here, so a flag set there
                  // is not looked at. The Java side must fill its array in this order.
                  kChangeProps };

/* The arguments of a menu list from its criteria. */
struct MenuListArgs {
  QZTimestamp changedSince = 0;
  QZNameList forms{};
  QZNameList activeLinks{};
  // Frees what ConvertParameters put into the lists, on whichever path the native returns.
  // Criteria that fill nothing leave both lists zeroed.
  ~MenuListArgs() {
    FreeQZNameList(&forms, QZ_FALSE);
    FreeQZNameList(&activeLinks, QZ_FALSE);
  }
};

/* The parallel result lists of the multiple-menu call. */
struct MenuResults {
  QZBooleanList exists{};
  QZNameList names{};
  QZUnsignedIntList refreshCodes{};
  QZCharMenuStructList definitions{};
  QZTextStringList helpTexts{};
  QZTimestampList timestamps{};
  QZAccessNameList owners{};
  QZAccessNameList lastChanged{};
  QZTextStringList diaries{};
  QZPropListList props{};

  // Runs after the Java menus are built, or after a failed call. Lists of attributes that were not
  // selected are still zeroed from their initializers, so all of them can be handed to the free
  // calls alike.
  ~MenuResults() {
    FreeQZBooleanList(&exists, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZUnsignedIntList(&refreshCodes, QZ_FALSE);
    FreeQZCharMenuStructList(&definitions, QZ_FALSE);
    FreeQZTextStringList(&helpTexts, QZ_FALSE);
    FreeQZTimestampList(&timestamps, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&lastChanged, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }

  /* A new Menu of returned name i with each attribute whose list came
   * back. */
  jobject Build(QZULong32 i) const {
    // Index i means the same menu in each of the lists. ListItem gives null for a list that was
    // not asked for or is shorter than i + 1, and the matching setter is then skipped, so the Java
    // attribute keeps its constructor value.
    const QZNameType *name = ListItem(names, &QZNameList::nameList, i);
    jobject menu = JMenu::NewObject(name != nullptr ? *name : "");
    if (menu == nullptr) {
      return nullptr;
    }
    if (auto *code = ListItem(refreshCodes, &QZUnsignedIntList::unsignedIntList, i)) {
      JMenu::SetRefreshCode(menu, static_cast<int>(*code));
    }
    if (auto *d = ListItem(definitions, &QZCharMenuStructList::charMenuStructList, i)) JMenu::SetMenuDefinition(menu, d);
    if (auto *text = ListItem(helpTexts, &QZTextStringList::textStringList, i)) JObjectBase::SetHelpText(menu, *text);
    if (auto *time = ListItem(timestamps, &QZTimestampList::timestampList, i)) {
      JObjectBase::SetLastUpdateTime(menu, static_cast<long>(*time));
    }
    if (auto *owner = ListItem(owners, &QZAccessNameList::accessNameList, i)) JObjectBase::SetOwner(menu, *owner);
    if (auto *who = ListItem(lastChanged, &QZAccessNameList::accessNameList, i)) {
      JObjectBase::SetLastChanged(menu, *who);
    }
    if (auto *diary = ListItem(diaries, &QZTextStringList::textStringList, i)) SetDiaryText(menu, *diary);
    if (auto *p = ListItem(props, &QZPropListList::propListList, i)) JMenu::SetMenuProps(menu, *p);
    return menu;
  }
};

}  // namespace

// Reads the whole Java menu into zeroed locals first, so an attribute that is null in Java goes
// out as zero or null. No selection applies here, unlike in QZSetMenu.
QZ_PROXY_NATIVE(void, QZCreateMenu)(JNIEnv *, jobject proxy, jobject user, jobject menu) {
  ObjectCall call(proxy, user);
  NameBuffer name, owner;
  QZULong32 refresh = 0;
  QZCharMenuStruct definition{};
  char *helpText = nullptr;
  QZPropList props{};
  JObjectBase::GetName(menu, name);
  JMenu::GetRefreshCode(menu, &refresh);
  JMenu::GetMenuDefinition(menu, &definition);
  JObjectBase::GetHelpText(menu, &helpText);
  JObjectBase::GetOwner(menu, owner);
  JMenu::GetMenuProps(menu, props);
  // The null between owner and properties is where QZSetMenu passes the diary: a menu is created
  // without diary text from Java.
  int rc = QZCreateCharMenu(&call.control, name, refresh, &definition, helpText, owner, nullptr, &props,
                            &call.status);
  // The definition, properties and help text are blocks made by the readers above, not memory of
  // the Java objects, so they are freed here on success and failure alike, before Finish may raise
  // the exception.
  FreeQZCharMenuStruct(&definition, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZDeleteMenu)(JNIEnv *, jobject proxy, jobject user, jstring name, jint deleteOption) {
  ObjectCall call(proxy, user);
  NameBuffer menu(name);
  int rc = QZDeleteCharMenu(&call.control, menu, static_cast<QZULong32>(deleteOption), &call.status);
  call.Finish(rc);
}

// Without a selection nothing is asked of the library and the Java menu stays as it is. GetMenu
// opens its own ObjectCall and reports the outcome through it, so none is opened here and the
// return code can be dropped.
QZ_PROXY_NATIVE(void, QZGetMenu)(JNIEnv *, jobject proxy, jobject user, jstring name, jobject selection,
                                 jobject menu) {
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  if (!flags.Present()) {
    return;
  }
  NameBuffer menuName(name);
  JMenu::GetMenu(proxy, user, menu, menuName, flags);
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListMenu)(JNIEnv *, jobject proxy, jobject user, jobject criteria) {
  ObjectCall call(proxy, user);
  MenuListArgs a;
  JMenuListCriteria::ConvertParameters(criteria, &a.changedSince, &a.forms, &a.activeLinks);
  QZNameList names{};
  int rc = QZGetListCharMenu(&call.control, a.changedSince, &a.forms, &a.activeLinks, nullptr, &names, &call.status);
  // No names gives Java null, not an empty array. The array is built before Finish because
  // creating Java strings is not allowed once a QZException is pending.
  jobjectArray result = names.numItems > 0 ? QZNameListToJStrings(&names) : nullptr;
  FreeQZNameList(&names, QZ_FALSE);
  call.Finish(rc);
  return result;
}

// Works in two steps: the criteria give the list of names, then the selected attributes are
// fetched for them, in one multiple-menu call where it is supported and otherwise menu by menu.
// Position i of the result belongs to name i on both paths.
QZ_PROXY_NATIVE(jobjectArray, QZGetListMenuObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                    jobject selection) {
  ObjectCall call(proxy, user);
  MenuListArgs a;
  JMenuListCriteria::ConvertParameters(criteria, &a.changedSince, &a.forms, &a.activeLinks);
  QZNameList names{};
  int rc = QZGetListCharMenu(&call.control, a.changedSince, &a.forms, &a.activeLinks, nullptr, &names, &call.status);
  // Finished here, before Java objects are created, so that a failed list call returns at once
  // with its exception. The same ObjectCall serves the multiple-menu call below, which is finished
  // on its own.
  call.Finish(rc);
  if (!Succeeded(rc) || names.numItems == 0) {
    FreeQZNameList(&names, QZ_FALSE);
    return nullptr;
  }
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  jobjectArray result = JMenu::GetNewObjectArray(static_cast<int>(names.numItems));
  // The local reference is deleted after each store, since the array now holds the menu. Otherwise
  // a long list would pile up one reference per menu until the native returns.
  auto store = [&](QZULong32 i, jobject menu) {
    env->SetObjectArrayElement(result, static_cast<jsize>(i), menu);
    ReportJNIException();
    env->DeleteLocalRef(menu);
  };
  if (result == nullptr) {
    /* Nothing to fill. */
  } else if (call.MultipleSupported(kGetMultipleCharMenus)) {
    MenuResults r;
    rc = QZGetMultipleCharMenus(&call.control, a.changedSince, &names, &r.exists, &r.names,
                                flags.Want(kMenuRefreshCode, r.refreshCodes), flags.Want(kMenuDefinition, r.definitions),
                                flags.Want(kMenuHelpText, r.helpTexts), flags.Want(kMenuTimestamp, r.timestamps),
                                flags.Want(kMenuOwner, r.owners), flags.Want(kMenuLastChanged, r.lastChanged),
                                flags.Want(kMenuDiary, r.diaries), flags.Want(kMenuProps, r.props), &call.status);
    bool threw = call.Finish(rc);
    // Both counts bound the loop: result has one element per requested name, and the library may
    // return fewer. With 3 names and 2 returned entries, elements 0 and 1 are filled and element 2
    // stays null.
    for (QZULong32 i = 0; !threw && Succeeded(rc) && i < r.exists.numItems && i < names.numItems; ++i) {
      jobject menu = r.Build(i);
      if (menu != nullptr) {
        store(i, menu);
      }
    }
  } else {
    for (QZULong32 i = 0; i < names.numItems; ++i) {
      // Without a selection the menus carry their names and nothing more, and no further library
      // call is made. A menu that cannot be created leaves its element null and the loop goes on.
      jobject menu = JMenu::NewObject(names.nameList[i]);
      if (menu == nullptr) {
        continue;
      }
      /* A failed fetch ends the loop with its QZException pending. */
      if (flags.Present() && JMenu::GetMenu(proxy, user, menu, names.nameList[i], flags) > QZ_RETURN_WARNING) {
        break;
      }
      store(i, menu);
    }
  }
  FreeQZNameList(&names, QZ_FALSE);
  return result;
}

// Sends just the attributes flagged in the boolean array. The current name is read whatever the
// flags say, because it identifies the menu to change; a rename travels separately in newName.
QZ_PROXY_NATIVE(void, QZSetMenu)(JNIEnv *env, jobject proxy, jobject user, jobject menu, jbooleanArray selection) {
  ObjectCall call(proxy, user);
  SelectionFlags flags = SelectionFlags::FromBooleans(env, selection);
  NameBuffer name, newName, owner;
  QZULong32 refresh = 0;
  QZCharMenuStruct definition{};
  char *helpText = nullptr;
  char *diary = nullptr;
  QZPropList props{};
  JObjectBase::GetName(menu, name);
  if (flags[kChangeName]) JObjectBase::GetNewName(menu, newName);
  if (flags[kChangeRefresh]) JMenu::GetRefreshCode(menu, &refresh);
  if (flags[kChangeDefinition]) JMenu::GetMenuDefinition(menu, &definition);
  if (flags[kChangeHelpText]) JObjectBase::GetHelpText(menu, &helpText);
  if (flags[kChangeOwner]) JObjectBase::GetOwner(menu, owner);
  if (flags[kChangeDiary]) diary = GetDiaryText(menu);
  if (flags[kChangeProps]) JMenu::GetMenuProps(menu, props);
  // Help text and diary use a plain condition instead of Want because the call takes the text
  // itself, whereas Want hands on the address of the variable, as the fetch in JMenu::GetMenu
  // needs it.
  int rc = QZSetCharMenu(&call.control, name, flags.Buffer(kChangeName, newName), flags.Want(kChangeRefresh, refresh),
                         flags.Want(kChangeDefinition, definition), flags[kChangeHelpText] ? helpText : nullptr,
                         flags.Buffer(kChangeOwner, owner), flags[kChangeDiary] ? diary : nullptr,
                         flags.Want(kChangeProps, props), &call.status);
  FreeQZCharMenuStruct(&definition, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  call.Finish(rc);
}

// Expands the definition the Java object describes, without naming a stored menu. Both structures
// start zeroed, so the conversion and the frees work on defined contents even when the call fails
// or the definition is null.
QZ_PROXY_NATIVE(jobject, QZExpandMenu)(JNIEnv *, jobject proxy, jobject user, jobject definition) {
  ObjectCall call(proxy, user);
  QZCharMenuStruct in{};
  QZCharMenuStruct expanded{};
  JCharMenuInfo::GetValue(definition, &in);
  int rc = QZExpandCharMenu(&call.control, &in, &expanded, &call.status);
  /* Built whatever the return code, before a QZException may be pending. */
  jobject result = JCharMenuInfo::NewObject(&expanded);
  FreeQZCharMenuStruct(&in, QZ_FALSE);
  FreeQZCharMenuStruct(&expanded, QZ_FALSE);
  call.Finish(rc);
  return result;
}
