import java.math.BigDecimal;
import java.math.RoundingMode;

/*
 * The Java side of the decimal benchmark: n operations of one kind in a
 * loop, called once through JNI, so that the time per operation leaves out
 * the cost of the call. The divide keeps 29 fraction digits, truncated
 * toward zero, as the kit's own divide does.
 */
final class DecimalLoop {
  static final int ADD = 0;
  static final int MULTIPLY = 1;
  static final int DIVIDE = 2;
  static final int FRACTION_DIGITS = 29;

  private DecimalLoop() {}

  static BigDecimal apply(int op, BigDecimal a, BigDecimal b) {
    switch (op) {
      case ADD:
        return a.add(b);
      case MULTIPLY:
        return a.multiply(b);
      default:
        return a.divide(b, FRACTION_DIGITS, RoundingMode.DOWN);
    }
  }

  /* n operations on numbers; a value of the results, so none is dropped. */
  static int run(int op, BigDecimal a, BigDecimal b, int n) {
    int sink = 0;
    for (int i = 0; i < n; ++i) {
      sink += apply(op, a, b).scale();
    }
    return sink;
  }

  /* n operations from texts to a plain text, as the kit's routines take and
   * give them. */
  static int runTexts(int op, String a, String b, int n) {
    int sink = 0;
    for (int i = 0; i < n; ++i) {
      sink += apply(op, new BigDecimal(a), new BigDecimal(b)).toPlainString().length();
    }
    return sink;
  }
}
