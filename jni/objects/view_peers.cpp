/*
 * The form-view peer (View) and the change-diary texts of the definition
 * objects; the fetch of one view into a Java View.
 */
#include <cstdlib>
#include <cstring>

#include "form_definition_peers.h"
#include "jni_text.h"
#include "base_item_peers.h"

QZJNI_BEGIN

char *GetDiaryText(jobject object) {
  char *text = nullptr;
  if (object != nullptr) {
    JObjectBase(object).getDiaryStr(&text);
  }
  return text;
}

void SetDiaryText(jobject object, const char *text) {
  if (object != nullptr) {
    JObjectBase(object).setDiaryStr(text);
  }
}

jobject JView::NewObject(const char *formName, QZInternalId vuiId) {
  ObjPeer p(objc::JView);
  if (!p) {
    return nullptr;
  }
  jstring form = CharToJString(formName);
  jobject view = p.New(objm::JView::init_6, form, static_cast<jint>(vuiId));
  DropLocal(p.env, form);
  return view;
}

jobjectArray JView::GetNewObjectArray(int length) {
  ObjPeer p(objc::JView);
  return p && length >= 0 ? p.NewArray(length) : nullptr;
}

void JView::GetSchemaName(jobject view, char *formName) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    TakeText(p.env, p.Obj(view, objm::JView::getFormName), formName, sizeof(QZNameType), true);
  }
}

void JView::GetVUIId(jobject view, QZInternalId *id) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view) && id != nullptr) {
    *id = static_cast<QZInternalId>(p.Int(view, objm::JView::getVUIId));
  }
}

void JView::GetDisplayProps(jobject view, QZPropList &props) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    jobject array = p.Obj(view, objm::JView::getDisplayProperties);
    PropsFromJava(array, &props);
    DropLocal(p.env, array);
  }
}

void JView::GetLocale(jobject view, char *locale) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    TakeText(p.env, p.Obj(view, objm::JView::getLocale), locale, sizeof(QZLocaleType));
  }
}

void JView::GetVUIType(jobject view, QZULong32 *type) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view) && type != nullptr) {
    *type = static_cast<QZULong32>(p.Int(view, objm::JView::getVUIType));
  }
}

void JView::SetVUIId(jobject view, QZInternalId id) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    p.Void(view, objm::JView::setVUIId, static_cast<jint>(id));
  }
}

void JView::SetDisplayProps(jobject view, const QZPropList &props) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    jobject array = PropsToJava(&props);
    p.Void(view, objm::JView::setDisplayProperties, array);
    DropLocal(p.env, array);
  }
}

void JView::SetLocale(jobject view, const char *locale) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    jstring text = CharToJString(locale);
    p.Void(view, objm::JView::setLocale, text);
    DropLocal(p.env, text);
  }
}

void JView::SetVUIType(jobject view, QZULong32 type) {
  ObjPeer p(objc::JView);
  if (p && p.Is(view)) {
    p.Void(view, objm::JView::setVUIType, static_cast<jint>(type));
  }
}

int JView::GetView(jobject proxy, jobject user, jobject view, const char *formName, QZInternalId vuiId,
                   const SelectionFlags &flags) {
  ObjectCall call(proxy, user);
  NameBuffer name, owner, lastChanged;
  QZLocaleType locale = "";
  QZULong32 type = 0;
  QZPropList props{};
  char *helpText = nullptr;
  char *diary = nullptr;
  QZTimestamp timestamp = 0;
  int rc = QZGetVUI(&call.control, formName, vuiId, flags.Buffer(kViewName, name),
                    flags.Buffer(kViewLocale, locale), flags.Want(kViewType, type),
                    flags.Want(kViewDisplayProps, props), flags.Want(kViewHelpText, helpText),
                    flags.Want(kViewTimestamp, timestamp), flags.Buffer(kViewOwner, owner),
                    flags.Buffer(kViewLastChanged, lastChanged), flags.Want(kViewDiary, diary), &call.status);
  if (Succeeded(rc)) {
    SetVUIId(view, vuiId);
    if (flags[kViewName]) JObjectBase::SetName(view, name);
    if (flags[kViewDisplayProps]) SetDisplayProps(view, props);
    if (flags[kViewHelpText]) JObjectBase::SetHelpText(view, helpText);
    if (flags[kViewTimestamp]) JObjectBase::SetLastUpdateTime(view, static_cast<long>(timestamp));
    if (flags[kViewOwner]) JObjectBase::SetOwner(view, owner);
    if (flags[kViewLastChanged]) JObjectBase::SetLastChanged(view, lastChanged);
    if (flags[kViewDiary]) SetDiaryText(view, diary);
    if (flags[kViewLocale]) SetLocale(view, locale);
    if (flags[kViewType]) SetVUIType(view, type);
  }
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  call.Finish(rc);
  return rc;
}

QZJNI_END
