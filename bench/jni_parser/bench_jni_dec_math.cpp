/*
 * Decimal arithmetic on operands of 29 and of 1,000 digits: ns per add,
 * multiply and divide (the divide truncated to 29 fraction digits), result
 * text included, by the kit and by the former digit-string routines kept
 * as a reference in digit_string_reference.h. Where the build has a JDK,
 * the same operations by java.math.BigDecimal in a Java virtual machine
 * made in this program: one JNI call per operation (the call's cost
 * included), and a Java loop of kBatch operations per JNI call (on
 * numbers, and from texts to a plain text as the kit's routines work). The
 * per_op counter is the time of one operation in every case.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "digit_string_reference.h"
#include "parser/dec_math.h"

#ifdef QZ_BENCH_DECIMAL_CLASSPATH
#include "jvm_start.h"
#endif

namespace {

const char kA[] = "-12345678901234.567890123456789";
const char kB[] = "98765432109876543.210987654321";

void PerOperation(benchmark::State &state, int batch) {
  state.counters["per_op"] =
      benchmark::Counter(batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using Binary = int (*)(const QZValueStruct *, const QZValueStruct *, QZValueStruct *);

/* The two operands of a size: the 29-digit pair above, or texts of 1,000
 * digits made from a fixed pattern. */
struct Operands {
  std::string a, b;
};

const Operands &OperandsOf(long digits) {
  static const Operands small{kA, kB};
  static const Operands large = [] {
    std::string a = "-", b;
    for (int i = 0; i < 1000; ++i) {
      if (i == 700) a += '.';
      if (i == 300) b += '.';
      a += static_cast<char>('0' + (i * 7 + 3) % 10);
      b += static_cast<char>('0' + (i * 3 + 1 + i / 11) % 10);
    }
    return Operands{a, b};
  }();
  return digits == 29 ? small : large;
}

void SetOperands(QZValueStruct *a, QZValueStruct *b, long digits = 29) {
  const Operands &o = OperandsOf(digits);
  a->dataType = b->dataType = QZ_DATA_TYPE_DECIMAL;
  a->u.decimalVal = const_cast<char *>(o.a.c_str());
  b->u.decimalVal = const_cast<char *>(o.b.c_str());
}

/* The operation numbers, shared with DecimalLoop. */
enum Op { kAdd = 0, kMultiply = 1, kDivide = 2 };
const Binary kKit[] = {qz::jni::QZDecMathAdd, qz::jni::QZDecMathMultiply, qz::jni::QZDecMathDivide};

/* The kit from texts to a text; state.range(0) is the operands' size. */
void BM_Decimal(benchmark::State &state, Op op) {
  QZValueStruct a{}, b{};
  SetOperands(&a, &b, state.range(0));
  for (auto _ : state) {
    QZValueStruct out{};
    if (kKit[op](&a, &b, &out) != 0) state.SkipWithError("operation failed");
    benchmark::DoNotOptimize(out.u.decimalVal);
    std::free(out.u.decimalVal);
  }
  PerOperation(state, 1);
}

/* The former digit-string routines on the same texts, after a check that
 * they give the kit's text. */
void BM_DecimalDigitStrings(benchmark::State &state, Op op) {
  const Operands &o = OperandsOf(state.range(0));
  const auto reference = static_cast<digit_string::Op>(op);
  QZValueStruct a{}, b{}, kit{};
  SetOperands(&a, &b, state.range(0));
  kKit[op](&a, &b, &kit);
  char *old = digit_string::Apply(reference, o.a.c_str(), o.b.c_str());
  bool same = std::string(old) == kit.u.decimalVal;
  std::free(old);
  std::free(kit.u.decimalVal);
  if (!same) {
    state.SkipWithError("the reference and the kit differ");
    return;
  }
  for (auto _ : state) {
    char *out = digit_string::Apply(reference, o.a.c_str(), o.b.c_str());
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  PerOperation(state, 1);
}

BENCHMARK_CAPTURE(BM_Decimal, add, kAdd)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_DecimalDigitStrings, add, kAdd)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_Decimal, multiply, kMultiply)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_DecimalDigitStrings, multiply, kMultiply)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_Decimal, divide, kDivide)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_DecimalDigitStrings, divide, kDivide)->Arg(29)->Arg(1000);

#ifdef QZ_BENCH_DECIMAL_CLASSPATH

constexpr int kBatch = 1000;
/* Operations run before timing, so that the virtual machine has compiled
 * the loop and BigDecimal's methods. */
constexpr int kWarmUp = 20000;

/* The virtual machine, DecimalLoop and the two operands. */
struct Java {
  JNIEnv *env = nullptr;
  jclass loop = nullptr;
  jmethodID apply = nullptr, run = nullptr, runTexts = nullptr;
  jobject a = nullptr, b = nullptr;
  jstring aText = nullptr, bText = nullptr;
  jstring aLong = nullptr, bLong = nullptr;
  jclass decimal = nullptr;
  jmethodID add = nullptr, multiply = nullptr, divide = nullptr;
  jobject down = nullptr;
};

jobject Global(JNIEnv *env, jobject local) {
  if (env->ExceptionCheck() || local == nullptr) {
    env->ExceptionDescribe();
    std::abort();
  }
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return global;
}

const Java &TheJava() {
  static Java java = [] {
    qzjni_test::JvmStart start;
    start.classPath = QZ_BENCH_DECIMAL_CLASSPATH;
    Java j;
    JNIEnv *env = j.env = qzjni_test::StartJvm(start, nullptr);
    j.loop = static_cast<jclass>(Global(env, env->FindClass("DecimalLoop")));
    j.apply = env->GetStaticMethodID(j.loop, "apply",
                                     "(ILjava/math/BigDecimal;Ljava/math/BigDecimal;)Ljava/math/BigDecimal;");
    j.run = env->GetStaticMethodID(j.loop, "run", "(ILjava/math/BigDecimal;Ljava/math/BigDecimal;I)I");
    j.runTexts = env->GetStaticMethodID(j.loop, "runTexts", "(ILjava/lang/String;Ljava/lang/String;I)I");
    j.decimal = static_cast<jclass>(Global(env, env->FindClass("java/math/BigDecimal")));
    jmethodID make = env->GetMethodID(j.decimal, "<init>", "(Ljava/lang/String;)V");
    j.add = env->GetMethodID(j.decimal, "add", "(Ljava/math/BigDecimal;)Ljava/math/BigDecimal;");
    j.multiply = env->GetMethodID(j.decimal, "multiply", "(Ljava/math/BigDecimal;)Ljava/math/BigDecimal;");
    j.divide = env->GetMethodID(j.decimal, "divide",
                                "(Ljava/math/BigDecimal;ILjava/math/RoundingMode;)Ljava/math/BigDecimal;");
    j.aText = static_cast<jstring>(Global(env, env->NewStringUTF(kA)));
    j.bText = static_cast<jstring>(Global(env, env->NewStringUTF(kB)));
    j.aLong = static_cast<jstring>(Global(env, env->NewStringUTF(OperandsOf(1000).a.c_str())));
    j.bLong = static_cast<jstring>(Global(env, env->NewStringUTF(OperandsOf(1000).b.c_str())));
    j.a = Global(env, env->NewObject(j.decimal, make, j.aText));
    j.b = Global(env, env->NewObject(j.decimal, make, j.bText));
    jclass rounding = env->FindClass("java/math/RoundingMode");
    jfieldID down = env->GetStaticFieldID(rounding, "DOWN", "Ljava/math/RoundingMode;");
    j.down = Global(env, env->GetStaticObjectField(rounding, down));
    env->DeleteLocalRef(rounding);
    for (int op : {kAdd, kMultiply, kDivide}) {
      env->CallStaticIntMethod(j.loop, j.run, op, j.a, j.b, kWarmUp);
      env->CallStaticIntMethod(j.loop, j.runTexts, op, j.aText, j.bText, kWarmUp);
      env->CallStaticIntMethod(j.loop, j.runTexts, op, j.aLong, j.bLong, kWarmUp / 10);
    }
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      std::abort();
    }
    return j;
  }();
  return java;
}

/* Whether BigDecimal's result is the number the kit's routine gives: the
 * two sides do the same work. */
bool SameAsKit(const Java &j, Op op, long digits = 29) {
  QZValueStruct a{}, b{}, out{};
  SetOperands(&a, &b, digits);
  if (kKit[op](&a, &b, &out) != 0) return false;
  JNIEnv *env = j.env;
  jstring text = env->NewStringUTF(out.u.decimalVal);
  std::free(out.u.decimalVal);
  jmethodID make = env->GetMethodID(j.decimal, "<init>", "(Ljava/lang/String;)V");
  jmethodID compare = env->GetMethodID(j.decimal, "compareTo", "(Ljava/math/BigDecimal;)I");
  jobject kit = env->NewObject(j.decimal, make, text);
  jobject ja = j.a, jb = j.b;
  if (digits != 29) {
    ja = env->NewObject(j.decimal, make, j.aLong);
    jb = env->NewObject(j.decimal, make, j.bLong);
  }
  jobject java =
      env->ExceptionCheck() ? nullptr : env->CallStaticObjectMethod(j.loop, j.apply, jint{op}, ja, jb);
  if (digits != 29) {
    env->DeleteLocalRef(ja);
    env->DeleteLocalRef(jb);
  }
  bool same = !env->ExceptionCheck() && env->CallIntMethod(kit, compare, java) == 0 && !env->ExceptionCheck();
  env->ExceptionClear();
  for (jobject local : {static_cast<jobject>(text), kit, java}) {
    if (local != nullptr) env->DeleteLocalRef(local);
  }
  return same;
}

/* One JNI call per operation, on BigDecimal operands. */
void BM_BigDecimalJniCall(benchmark::State &state, Op op) {
  const Java &j = TheJava();
  JNIEnv *env = j.env;
  const jint kFraction = qz::jni::kDivideFractionDigits;
  if (!SameAsKit(j, op)) {
    state.SkipWithError("BigDecimal and the kit differ");
    return;
  }
  for (auto _ : state) {
    jobject out = op == kAdd        ? env->CallObjectMethod(j.a, j.add, j.b)
                  : op == kMultiply ? env->CallObjectMethod(j.a, j.multiply, j.b)
                                    : env->CallObjectMethod(j.a, j.divide, j.b, kFraction, j.down);
    if (out == nullptr || env->ExceptionCheck()) {
      env->ExceptionClear();
      state.SkipWithError("BigDecimal failed");
      break;
    }
    benchmark::DoNotOptimize(out);
    env->DeleteLocalRef(out);
  }
  PerOperation(state, 1);
}

/* kBatch operations per JNI call: on numbers, or from texts to a plain
 * text (of state.range(0) digits). */
void RunJavaLoop(benchmark::State &state, Op op, bool texts) {
  const Java &j = TheJava();
  JNIEnv *env = j.env;
  const long digits = texts ? state.range(0) : 29;
  if (!SameAsKit(j, op, digits)) {
    state.SkipWithError("BigDecimal and the kit differ");
    return;
  }
  jstring aText = digits == 29 ? j.aText : j.aLong, bText = digits == 29 ? j.bText : j.bLong;
  for (auto _ : state) {
    jint sink = texts ? env->CallStaticIntMethod(j.loop, j.runTexts, jint{op}, aText, bText, jint{kBatch})
                      : env->CallStaticIntMethod(j.loop, j.run, jint{op}, j.a, j.b, jint{kBatch});
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      state.SkipWithError("BigDecimal failed");
      break;
    }
    benchmark::DoNotOptimize(sink);
  }
  PerOperation(state, kBatch);
}
void BM_BigDecimalJavaLoop(benchmark::State &state, Op op) { RunJavaLoop(state, op, false); }
void BM_BigDecimalJavaLoopTexts(benchmark::State &state, Op op) { RunJavaLoop(state, op, true); }

BENCHMARK_CAPTURE(BM_BigDecimalJniCall, add, kAdd);
BENCHMARK_CAPTURE(BM_BigDecimalJniCall, multiply, kMultiply);
BENCHMARK_CAPTURE(BM_BigDecimalJniCall, divide, kDivide);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoop, add, kAdd);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoop, multiply, kMultiply);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoop, divide, kDivide);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoopTexts, add, kAdd)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoopTexts, multiply, kMultiply)->Arg(29)->Arg(1000);
BENCHMARK_CAPTURE(BM_BigDecimalJavaLoopTexts, divide, kDivide)->Arg(29)->Arg(1000);

#endif

}  // namespace
