import com.vexo.qzsys.api.Proxy;
import com.vexo.qzsys.api.QZServerUser;

/*
 * A Java program on the bridge: every call goes through Proxy.eval as
 * {method name, context, parameters...} and comes back as {return code,
 * status list, context, parameters...}. It starts a session, reads two
 * items of server information, creates an entry, reads it back, deletes it
 * and ends the session.
 *
 *   java -cp <classes> BridgeDemo <bridge library> <server>
 */
public final class BridgeDemo {
  private static final String FORM = "Demo Form";

  private BridgeDemo() {}

  /* The result of a call, or an exit with its status list when it failed. */
  private static Object[] call(Proxy proxy, Object... args) {
    Object[] result = (Object[]) proxy.eval(args);
    int code = (Integer) result[0];
    System.out.println(args[0] + ": return code " + code);
    if (code > 1) {
      for (Object entry : (Object[]) result[1]) {
        Object[] status = (Object[]) entry;
        System.out.println("  message " + status[1] + ": " + status[2] + " " + status[3]);
      }
      System.exit(1);
    }
    return result;
  }

  public static void main(String[] argv) {
    System.load(argv[0]);
    Proxy proxy = new Proxy();
    QZServerUser context = new QZServerUser("Demo", "pw", argv[1], "en_US");

    call(proxy, "QZInitialization", context);
    System.out.println("  session " + proxy.getSessionId());

    /* Items 4 (server version) and 55 (server code set). */
    Object[] info = call(proxy, "QZGetServerInfo", context, new Object[] {4, 55}, null);
    for (Object item : (Object[]) info[4]) {
      Object[] pair = (Object[]) item;
      Object[] value = (Object[]) pair[1];
      System.out.println("  item " + pair[0] + " = " + value[1]);
    }

    /* Field 8 (a text); the new entry's id comes back in slot 5. */
    Object[] values = {new Object[] {8, new Object[] {4, "Hello from Java"}}};
    Object[] created = call(proxy, "QZCreateEntry", context, FORM, values, null);
    String id = (String) created[5];
    System.out.println("  created entry " + id);

    Object[] ids = {id};
    Object[] read = call(proxy, "QZGetEntry", context, FORM, ids, new Object[] {8}, null);
    for (Object field : (Object[]) read[6]) {
      Object[] pair = (Object[]) field;
      System.out.println("  field " + pair[0] + " = " + ((Object[]) pair[1])[1]);
    }

    call(proxy, "QZDeleteEntry", context, FORM, ids, 0);
    Object[] gone = (Object[]) proxy.eval(new Object[] {"QZGetEntry", context, FORM, ids, null, null});
    System.out.println("QZGetEntry after the delete: return code " + gone[0]);
    if ((Integer) gone[0] != 2) {
      System.exit(1);
    }

    call(proxy, "QZTermination", context);
    System.out.println("  session " + proxy.getSessionId());
  }
}
