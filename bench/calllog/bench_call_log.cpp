/*
 * Cost of recording one entry read: its command-log record (header, entry
 * id, field ids) and its result-log block (header, return code, ten field
 * values, status list), with the log files unbuffered (the default) and
 * buffered (log flag 0x40), and unbuffered with each record gathered into
 * one write. The remote call itself is not part of it.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "session/call_log.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"

namespace {

void RecordEntryRead(benchmark::State &state) {
  bool buffered = state.range(0) == 1;
  bool batched = state.range(0) == 2; /* unbuffered, one write per record */
  CallLogSink command{tmpfile(), 0};
  CallLogSink result{tmpfile(), 0};
  if (!buffered) {
    setvbuf(command.file, nullptr, _IONBF, 0);
    setvbuf(result.file, nullptr, _IONBF, 0);
  }
  ScopedCallLogSinks scope(&command, &result);

  QZEntryIdType id = "000000000000042";
  QZEntryIdList entry{1, &id};
  std::vector<QZInternalId> ids;
  std::vector<QZFieldValueStruct> values;
  for (QZInternalId f = 1; f <= 10; ++f) {
    ids.push_back(f);
    QZFieldValueStruct v{};
    v.fieldId = f;
    v.value.dataType = f % 2 == 0 ? QZ_DATA_TYPE_CHAR : QZ_DATA_TYPE_INTEGER;
    if (f % 2 == 0)
      v.value.u.charVal = const_cast<char *>("a short character value");
    else
      v.value.u.intVal = static_cast<QZLong32>(f * 1000);
    values.push_back(v);
  }
  QZInternalIdList fieldIds{10, ids.data()};
  QZFieldValueList fieldList{10, values.data()};
  QZStatusList status{0, nullptr};

  for (auto _ : state) {
    LogGetEntry("Task", &entry, &fieldIds);
    CallLogBatch block(batched ? &result : nullptr);
    QZAPIPrintResHeader("QZGetEntry");
    QZAPIPrintResReturnCode(0);
    QZAPIPrintResQZFieldValueList("", &fieldList);
    QZAPIPrintResQZStatusList(&status);
    if (ftell(result.file) > (64L << 20)) { /* keep the files small */
      rewind(command.file);
      rewind(result.file);
    }
  }
  fclose(command.file);
  fclose(result.file);
}

}  // namespace

/* 0: unbuffered, line by line; 1: buffered (log flag 0x40); 2: unbuffered
 * with the result block gathered into one write. */
BENCHMARK(RecordEntryRead)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"mode"});
