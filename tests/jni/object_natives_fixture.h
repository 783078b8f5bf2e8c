/*
 * The fixture of the object-style natives' tests: a session on the
 * recording fake of the API calls (libqzjni75_fake), a QZServerUser
 * context, and the Java objects the natives take (selections, criteria,
 * definitions), made through the stand-ins.
 */
#ifndef QZ_TESTS_JNI_OBJECT_NATIVES_FIXTURE_H
#define QZ_TESTS_JNI_OBJECT_NATIVES_FIXTURE_H

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "fake/fake_calls.h"
#include "qzapi.h"
#include "session_objects.h"

namespace qzjni_test {

/* A list menu of two values: "Open" (1) and "Closed" (2). */
struct TwoValueMenu {
  QZCharMenuItemStruct items[2] = {};
  QZCharMenuStruct menu{};
  TwoValueMenu() {
    const char *labels[] = {"Open", "Closed"};
    const char *values[] = {"1", "2"};
    for (int i = 0; i < 2; ++i) {
      std::strcpy(items[i].menuLabel, labels[i]);
      items[i].menuType = QZ_MENU_TYPE_VALUE;
      items[i].u.menuValue = const_cast<char *>(values[i]);
    }
    menu.menuType = QZ_CHAR_MENU_LIST;
    menu.u.menuList = {2, items};
  }
};

class ObjectNativesTest : public SessionTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /* A new object of a class of the package through constructor `sig`. */
  template <class... A>
  jobject Make(const char *cls, const char *sig, A... args) {
    jclass c = env->FindClass((std::string("com/vexo/qzsys/api/") + cls).c_str());
    jobject o = env->NewObject(c, env->GetMethodID(c, "<init>", sig), args...);
    env->DeleteLocalRef(c);
    return Checked(env, o);
  }
  /* Calls method `name` `sig` of `o` (a void, int or object result). */
  template <class... A>
  void Call(jobject o, const char *name, const char *sig, A... args) {
    jclass c = env->GetObjectClass(o);
    env->CallVoidMethod(o, env->GetMethodID(c, name, sig), args...);
    env->DeleteLocalRef(c);
    Checked(env, 0);
  }
  int CallInt(jobject o, const char *name, const char *sig = "()I");
  jobject CallObject(jobject o, const char *name, const char *sig);
  std::string CallText(jobject o, const char *name);

  /* A selection object of class `cls` (CriteriaFlags or a subclass) with
   * the positions set. */
  jobject Selection(std::initializer_list<int> on, const char *cls = "CriteriaFlags");
  /* A boolean[] of n positions with those set. */
  jbooleanArray Bools(int n, std::initializer_list<int> on);

  /* The calls the fake saw since the test started (or the last Reset),
   * and their names joined by ",". */
  std::vector<qzfake::Call> Calls() { return qzfake::Calls(); }
  std::string CallNames();
  /* The context's last status, as ShowStatus writes it. */
  std::string LastStatus();

  jobject proxy = nullptr;
  jobject user = nullptr;
};

}  // namespace qzjni_test

#endif
