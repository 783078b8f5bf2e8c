/*
 * The character-menu definition peer (Menu): its own members both ways
 * and the fetch of one menu into a Java Menu. The menu's items and kinds
 * are the character-menu peers' (JCharMenuInfo).
 */
#include <cstdlib>

#include "form_definition_peers.h"
#include "jni_text.h"
#include "menu_peers.h"
#include "base_item_peers.h"

// Copies the attributes of one menu between a Java object and the client library's structures, and
// fetches a menu through the library into an existing Java object. The accessors open their own
// ObjPeer and do nothing when the class is unresolved or the object is not an instance of it.
// GetMenu ties the setters together: it makes the library call, copies the selected attributes
// over, frees the results and reports the status last.
QZJNI_BEGIN

namespace {
namespace m = objm::JMenu;
}  // namespace

// The elements start out null. A negative length gives null instead of reaching JNI: a count of
// 3000000000 cast to int by a caller arrives here as -1294967296.
jobjectArray JMenu::GetNewObjectArray(int length) {
  ObjPeer p(objc::JMenu);
  return p && length >= 0 ? p.NewArray(length) : nullptr;
}

jobject JMenu::NewObject(const char *name) {
  ObjPeer p(objc::JMenu);
  if (!p) {
    return nullptr;
  }
  jstring text = CharToJString(name);
  jobject menu = p.New(m::mIDconstructor, text);
  DropLocal(p.env, text);
  return menu;
}

void JMenu::GetRefreshCode(jobject menu, QZULong32 *code) {
  ObjPeer p(objc::JMenu);
  if (p && p.Is(menu) && code != nullptr) {
    *code = static_cast<QZULong32>(p.Int(menu, m::mIDgetRefreshCode));
  }
}

void JMenu::GetMenuDefinition(jobject menu, QZCharMenuStruct *definition) {
  ObjPeer p(objc::JMenu);
  if (!p || !p.Is(menu) || definition == nullptr) {
    return;
  }
  jobject info = p.Obj(menu, m::mIDgetMenuDefinition);
  if (info != nullptr) {
    JCharMenuInfo::GetValue(info, definition);
    DropLocal(p.env, info);
  }
}

void JMenu::GetMenuProps(jobject menu, QZPropList &props) {
  ObjPeer p(objc::JMenu);
  if (p && p.Is(menu)) {
    jobject array = p.Obj(menu, m::mIDgetProperties);
    PropsFromJava(array, &props);
    DropLocal(p.env, array);
  }
}

void JMenu::SetRefreshCode(jobject menu, int code) {
  ObjPeer p(objc::JMenu);
  if (p && p.Is(menu)) {
    p.Void(menu, m::mIDsetRefreshCode, static_cast<jint>(code));
  }
}

// A definition without a Java form, such as a server-side menu, or one nested too deep makes info
// null. The setter is then skipped and the Java menu keeps the definition it had.
void JMenu::SetMenuDefinition(jobject menu, const QZCharMenuStruct *definition) {
  ObjPeer p(objc::JMenu);
  if (!p || !p.Is(menu)) {
    return;
  }
  jobject info = JCharMenuInfo::NewObject(definition);
  if (info != nullptr) {
    p.Void(menu, m::mIDsetMenuDefinition, info);
    DropLocal(p.env, info);
  }
}

void JMenu::SetMenuProps(jobject menu, const QZPropList &props) {
  ObjPeer p(objc::JMenu);
  if (p && p.Is(menu)) {
    jobject array = PropsToJava(&props);
    p.Void(menu, m::mIDsetProperties, array);
    DropLocal(p.env, array);
  }
}

int JMenu::GetMenu(jobject proxy, jobject user, jobject menu, const char *name, const SelectionFlags &flags) {
  ObjectCall call(proxy, user);
  QZULong32 refresh = 0;
  // The results start zeroed because the frees below run whatever was selected and whether or not
  // the call succeeded.
  QZCharMenuStruct definition{};
  char *helpText = nullptr;
  char *diary = nullptr;
  QZTimestamp timestamp = 0;
  NameBuffer owner, lastChanged;
  QZPropList props{};
  int rc = QZGetCharMenu(&call.control, name, flags.Want(kMenuRefreshCode, refresh),
                         flags.Want(kMenuDefinition, definition), flags.Want(kMenuHelpText, helpText),
                         flags.Want(kMenuTimestamp, timestamp), flags.Buffer(kMenuOwner, owner),
                         flags.Buffer(kMenuLastChanged, lastChanged), flags.Want(kMenuDiary, diary),
                         flags.Want(kMenuProps, props), &call.status);
  // The setters have to run before Finish: it may leave a QZException pending, and JNI does not
  // allow ordinary calls while one is. After a failed call the Java menu is left untouched.
  if (Succeeded(rc)) {
    if (flags[kMenuRefreshCode]) SetRefreshCode(menu, static_cast<int>(refresh));
    if (flags[kMenuDefinition]) SetMenuDefinition(menu, &definition);
    if (flags[kMenuHelpText]) JObjectBase::SetHelpText(menu, helpText);
    if (flags[kMenuTimestamp]) JObjectBase::SetLastUpdateTime(menu, static_cast<long>(timestamp));
    if (flags[kMenuOwner]) JObjectBase::SetOwner(menu, owner);
    if (flags[kMenuLastChanged]) JObjectBase::SetLastChanged(menu, lastChanged);
    if (flags[kMenuDiary]) SetDiaryText(menu, diary);
    if (flags[kMenuProps]) SetMenuProps(menu, props);
  }
  FreeQZCharMenuStruct(&definition, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  call.Finish(rc);
  return rc;
}

QZJNI_END
