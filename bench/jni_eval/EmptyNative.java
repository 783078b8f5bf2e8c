/*
 * The Java side of the Proxy.eval benchmark: a native of eval's shape whose
 * C side does nothing, the cost of the JNI call alone.
 */
final class EmptyNative {
  private EmptyNative() {}

  static native Object call(Object[] args);
}
