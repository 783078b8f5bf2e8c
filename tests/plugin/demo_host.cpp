/*
 * A host program for the demo: loads the installed in-server library with
 * dlopen, hands it the fake host's table of 510 slots, and runs an entry
 * created and read back as plug-in code would, printing what the host saw.
 *
 *   qzi_demo_host <path of libqziapi_lx64.so>
 */
#include <dlfcn.h>

#include <cstdio>

#include "plugin/fake_host.h"
#include "qziapi.h"

namespace {

template <typename F>
F Find(void *library, const char *name) {
  F found = reinterpret_cast<F>(dlsym(library, name));
  if (found == nullptr) std::fprintf(stderr, "qzi_demo_host: %s is not exported\n", name);
  return found;
}

void PrintStatus(const char *call, int rc, const QZStatusList &status) {
  std::printf("%s returned %d", call, rc);
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    const QZStatusStruct &s = status.statusList[i];
    std::printf("; message %d (type %u) %s%s%s", static_cast<int>(s.messageNum), static_cast<unsigned>(s.messageType),
                s.messageText ? s.messageText : "", s.appendedText ? ": " : "", s.appendedText ? s.appendedText : "");
  }
  std::printf("\n");
}

void PrintHost(const fakehost::Host &host, size_t from) {
  std::printf("  host slots:");
  for (size_t i = from; i < host.log.size(); ++i) std::printf(" %s", host.log[i].c_str());
  std::printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qzi_demo_host <path of libqziapi_lx64.so>\n");
    return 2;
  }
  void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "qzi_demo_host: %s\n", dlerror());
    return 1;
  }
  auto init = Find<decltype(&QZIInitialization)>(library, "QZIInitialization");
  auto create = Find<decltype(&QZICreateEntry)>(library, "QZICreateEntry");
  auto get = Find<decltype(&QZIGetEntry)>(library, "QZIGetEntry");
  auto freeValues = Find<decltype(&FreeQZFieldValueList)>(library, "FreeQZFieldValueList");
  auto freeStatus = Find<decltype(&FreeQZStatusList)>(library, "FreeQZStatusList");
  if (!init || !create || !get || !freeValues || !freeStatus) return 1;

  fakehost::Host &host = fakehost::Reset(QZI_INTERFACE_VERSION);
  QZStatusList status = {};
  int rc = init(host.table, &status);
  PrintStatus("QZIInitialization", rc, status);
  freeStatus(&status, QZ_FALSE);
  if (rc != 0) return 1;

  QZIControlStruct control = {};
  char user[] = "Demo";
  control.user = user;
  char summary[] = "Created by a plug-in";
  QZFieldValueStruct fields[2] = {};
  fields[0].fieldId = 8;
  fields[0].value.dataType = QZ_DATA_TYPE_CHAR;
  fields[0].value.u.charVal = summary;
  fields[1].fieldId = 7;
  fields[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  fields[1].value.u.intVal = 1;
  QZFieldValueList values = {2, fields};
  QZEntryIdType id = "";
  size_t mark = host.log.size();
  rc = create(&control, "Demo:Requests", &values, id, &status);
  PrintStatus("QZICreateEntry", rc, status);
  PrintHost(host, mark);
  std::printf("  host saw: %s\n  new entry id: %s\n", host.seen.back().c_str(), id);
  freeStatus(&status, QZ_FALSE);

  QZEntryIdList ids = {1, &id};
  QZFieldValueList got = {};
  mark = host.log.size();
  rc = get(&control, "Demo:Requests", &ids, nullptr, &got, &status);
  PrintStatus("QZIGetEntry", rc, status);
  PrintHost(host, mark);
  std::printf("  host saw: %s\n", host.seen.back().c_str());
  for (QZULong32 i = 0; i < got.numItems; ++i) {
    const QZValueStruct &v = got.fieldValueList[i].value;
    std::printf("  field %u = \"%s\"\n", static_cast<unsigned>(got.fieldValueList[i].fieldId),
                v.dataType == QZ_DATA_TYPE_CHAR && v.u.charVal ? v.u.charVal : "");
  }
  std::printf("  cache id %d, operation time %d\n", static_cast<int>(control.cacheId),
              static_cast<int>(control.operationTime));
  freeValues(&got, QZ_FALSE);
  freeStatus(&status, QZ_FALSE);
  for (const std::string &entry : host.log) {
    if (entry.find("unexpected") != std::string::npos) {
      std::printf("host: %s\n", entry.c_str());
      return 1;
    }
  }
  dlclose(library);
  return rc == 0 ? 0 : 1;
}
