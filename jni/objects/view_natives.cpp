/*
 * The object-style natives of form views: create, delete, get, list (as
 * ids or as View objects) and set.
 */
#include <cstdlib>

#include "criteria_peers.h"
#include "form_definition_peers.h"
#include "form_natives.h"
#include "jni_text.h"
#include "list_items.h"
#include "base_item_peers.h"

using namespace qzjni;

namespace {

/* The positions of a view's change (boolean[] of QZSetView). */
enum ViewChange {
  kChangeName = 0, kChangeHelpText = 2, kChangeOwner, kChangeDiary, kChangeDisplayProps, kChangeLocale, kChangeType
};

/* A View of the form and id, with the attributes of position i of the
 * multiple-view results set (each one whose list came back). */
struct ViewResults {
  QZBooleanList exists{};
  QZNameList names{};
  QZLocaleList locales{};
  QZUnsignedIntList types{};
  QZPropListList props{};
  QZTextStringList helpTexts{};
  QZTimestampList timestamps{};
  QZAccessNameList owners{};
  QZAccessNameList lastChanged{};
  QZTextStringList diaries{};

  ~ViewResults() {
    FreeQZBooleanList(&exists, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZLocaleList(&locales, QZ_FALSE);
    FreeQZUnsignedIntList(&types, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
    FreeQZTextStringList(&helpTexts, QZ_FALSE);
    FreeQZTimestampList(&timestamps, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
    FreeQZAccessNameList(&lastChanged, QZ_FALSE);
    FreeQZTextStringList(&diaries, QZ_FALSE);
  }

  void Fill(jobject view, QZULong32 i) const {
    if (auto *name = ListItem(names, &QZNameList::nameList, i)) JObjectBase::SetName(view, *name);
    if (auto *locale = ListItem(locales, &QZLocaleList::localeList, i)) JView::SetLocale(view, *locale);
    if (auto *type = ListItem(types, &QZUnsignedIntList::unsignedIntList, i)) JView::SetVUIType(view, *type);
    if (auto *p = ListItem(props, &QZPropListList::propListList, i)) JView::SetDisplayProps(view, *p);
    if (auto *text = ListItem(helpTexts, &QZTextStringList::textStringList, i)) {
      JObjectBase::SetHelpText(view, *text);
    }
    if (auto *time = ListItem(timestamps, &QZTimestampList::timestampList, i)) {
      JObjectBase::SetLastUpdateTime(view, static_cast<long>(*time));
    }
    if (auto *owner = ListItem(owners, &QZAccessNameList::accessNameList, i)) JObjectBase::SetOwner(view, *owner);
    if (auto *who = ListItem(lastChanged, &QZAccessNameList::accessNameList, i)) {
      JObjectBase::SetLastChanged(view, *who);
    }
    if (auto *diary = ListItem(diaries, &QZTextStringList::textStringList, i)) SetDiaryText(view, *diary);
  }
};

/* The views of a form that a list criteria names: the list call made. */
struct ViewListing {
  NameBuffer form;
  QZTimestamp changedSince = 0;
  QZInternalIdList ids{};

  ~ViewListing() { FreeQZInternalIdList(&ids, QZ_FALSE); }
  int List(ObjectCall &call, jobject criteria) {
    JViewListCriteria::ConvertParameters(criteria, &changedSince, form);
    return QZGetListVUI(&call.control, form, changedSince, &ids, &call.status);
  }
};

}  // namespace

QZ_PROXY_NATIVE(void, QZCreateView)(JNIEnv *, jobject proxy, jobject user, jobject view) {
  ObjectCall call(proxy, user);
  NameBuffer form, name;
  QZInternalId id = 0;
  QZPropList props{};
  char *helpText = nullptr;
  NameBuffer owner;
  JView::GetSchemaName(view, form);
  JView::GetVUIId(view, &id);
  JObjectBase::GetName(view, name);
  JView::GetDisplayProps(view, props);
  JObjectBase::GetHelpText(view, &helpText);
  JObjectBase::GetOwner(view, owner);
  int rc = QZCreateVUI(&call.control, form, &id, name, nullptr, 0, &props, helpText, owner, nullptr, &call.status);
  if (Succeeded(rc)) {
    JView::SetVUIId(view, id);
  }
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZDeleteView)(JNIEnv *, jobject proxy, jobject user, jstring formName, jlong vuiId) {
  ObjectCall call(proxy, user);
  NameBuffer form(formName);
  int rc = QZDeleteVUI(&call.control, form, static_cast<QZInternalId>(vuiId), &call.status);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZGetView)(JNIEnv *, jobject proxy, jobject user, jobject key, jobject selection,
                                 jobject view) {
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  if (!flags.Present()) {
    return;
  }
  NameBuffer form;
  QZInternalId id = 0;
  JViewKey::ConvertParameters(key, form, &id);
  JView::GetView(proxy, user, view, form, id, flags);
}

QZ_PROXY_NATIVE(jintArray, QZGetListView)(JNIEnv *env, jobject proxy, jobject user, jobject criteria) {
  ObjectCall call(proxy, user);
  ViewListing listed;
  int rc = listed.List(call, criteria);
  jintArray result = IdsToJava(env, &listed.ids);
  call.Finish(rc);
  return result;
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListViewObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                    jobject selection) {
  ObjectCall call(proxy, user);
  ViewListing listed;
  int rc = listed.List(call, criteria);
  call.Finish(rc);
  const QZInternalIdList &ids = listed.ids;
  const char *form = listed.form;
  if (!Succeeded(rc) || ids.numItems == 0) {
    return nullptr;
  }
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  int count = static_cast<int>(ids.numItems);
  jobjectArray result = JView::GetNewObjectArray(count);
  if (result == nullptr) {
    return nullptr;
  }
  auto store = [&](int i, jobject view) {
    if (view != nullptr) {
      env->SetObjectArrayElement(result, i, view);
      ReportJNIException();
      env->DeleteLocalRef(view);
    }
  };
  if (call.MultipleSupported(kGetMultipleVuis)) {
    ViewResults r;
    rc = QZGetMultipleVUIs(&call.control, form, &ids, listed.changedSince, &r.exists, nullptr,
                           flags.Want(kViewName, r.names), flags.Want(kViewLocale, r.locales),
                           flags.Want(kViewType, r.types), flags.Want(kViewDisplayProps, r.props),
                           flags.Want(kViewHelpText, r.helpTexts), flags.Want(kViewTimestamp, r.timestamps),
                           flags.Want(kViewOwner, r.owners), flags.Want(kViewLastChanged, r.lastChanged),
                           flags.Want(kViewDiary, r.diaries), &call.status);
    call.Finish(rc);
    if (Succeeded(rc)) {
      for (QZULong32 i = 0; i < r.exists.numItems && i < ids.numItems; ++i) {
        jobject view = JView::NewObject(form, ids.internalIdList[i]);
        r.Fill(view, i);
        store(static_cast<int>(i), view);
      }
    }
  } else {
    for (int i = 0; i < count; ++i) {
      jobject view = JView::NewObject(form, ids.internalIdList[i]);
      if (view != nullptr && flags.Present()) {
        JView::GetView(proxy, user, view, form, ids.internalIdList[i], flags);
        /* A failed view is told on the error output; the others go on. */
        ReportJNIException();
      }
      store(i, view);
    }
  }
  return result;
}

QZ_PROXY_NATIVE(void, QZSetView)(JNIEnv *env, jobject proxy, jobject user, jobject view, jbooleanArray selection) {
  ObjectCall call(proxy, user);
  SelectionFlags flags = SelectionFlags::FromBooleans(env, selection);
  NameBuffer form, newName, owner;
  QZInternalId id = 0;
  QZLocaleType locale = "";
  QZULong32 type = 0;
  QZPropList props{};
  char *helpText = nullptr;
  char *diary = nullptr;
  JView::GetSchemaName(view, form);
  JView::GetVUIId(view, &id);
  if (flags[kChangeName]) JObjectBase::GetNewName(view, newName);
  if (flags[kChangeLocale]) JView::GetLocale(view, locale);
  if (flags[kChangeType]) JView::GetVUIType(view, &type);
  if (flags[kChangeDisplayProps]) JView::GetDisplayProps(view, props);
  if (flags[kChangeHelpText]) JObjectBase::GetHelpText(view, &helpText);
  if (flags[kChangeOwner]) JObjectBase::GetOwner(view, owner);
  if (flags[kChangeDiary]) diary = GetDiaryText(view);
  int rc = QZSetVUI(&call.control, form, id, flags.Buffer(kChangeName, newName), flags.Buffer(kChangeLocale, locale),
                    flags.Want(kChangeType, type), flags.Want(kChangeDisplayProps, props),
                    flags[kChangeHelpText] ? helpText : nullptr, flags.Buffer(kChangeOwner, owner),
                    flags[kChangeDiary] ? diary : nullptr, &call.status);
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  call.Finish(rc);
}
