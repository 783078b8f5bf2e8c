package com.vexo.qzsys.api;

import java.lang.reflect.Array;
import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: boxes, arrays and element access of the variant form, and Java
 * API objects from and to variants (here: default instances and the objects
 * themselves; a StatusInfo from its variant {type, number, text,
 * appended text}; a QualifierInfo tree to its variant, with its relational
 * and arithmetic nodes, operands and values).
 */
public class QZTypeMgr {
    private static final class Holder {
        static final QZTypeMgr INSTANCE = new QZTypeMgr();
    }

    public QZTypeMgr() {}

    public static QZTypeMgr getInstance() { return Holder.INSTANCE; }

    public static boolean IsArray(Object o) { return o != null && o.getClass().isArray(); }

    public static boolean IsPrimitiveArray(Object o) {
        return IsArray(o) && o.getClass().getComponentType().isPrimitive();
    }

    public static int GetArrayLength(Object o) { return IsArray(o) ? Array.getLength(o) : 0; }

    /** Element i, boxed for a primitive array; null past the end or for a non-array. */
    public static Object GetAt(Object o, int i) {
        return IsArray(o) && i >= 0 && i < Array.getLength(o) ? Array.get(o, i) : null;
    }

    public static void SetAt(Object o, int i, Object element) {
        if (o instanceof Object[] && i >= 0 && i < ((Object[]) o).length) {
            ((Object[]) o)[i] = element;
        }
    }

    public static Object GetAt(Object o, int[] path) {
        Object current = o;
        for (int i : path) {
            current = GetAt(current, i);
        }
        return current;
    }

    public Object ObjectFromVariant(Class<?> cls, Object variant, QZServerUser user) {
        if (cls.isInstance(variant)) {
            return variant;
        }
        if (cls == StatusInfo.class && variant instanceof Object[] && ((Object[]) variant).length == 4) {
            Object[] v = (Object[]) variant;
            return new StatusInfo(v[0] == null ? 0 : (Integer) v[0], v[1] == null ? 0 : (Integer) v[1],
                                  (String) v[2], (String) v[3]);
        }
        try {
            return cls.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new IllegalArgumentException(e);
        }
    }

    public Object[] ObjectArrayFromVariant(Class<?> cls, Object variant, QZServerUser user) {
        Object[] out = new Object[GetArrayLength(variant)];
        for (int i = 0; i < out.length; ++i) {
            out[i] = ObjectFromVariant(cls, GetAt(variant, i), user);
        }
        return out;
    }

    public ArrayList<Object> ObjectListFromVariant(Class<?> cls, Object variant, QZServerUser user) {
        ArrayList<Object> out = new ArrayList<>();
        for (Object o : ObjectArrayFromVariant(cls, variant, user)) {
            out.add(o);
        }
        return out;
    }

    public Object ObjectToVariant(Object o, QZServerUser user) {
        return o instanceof QualifierInfo ? qualifierVariant((QualifierInfo) o) : o;
    }

    /* {operation, member}: AND/OR {left, right}, NOT the operand, a
     * relational node {operation, left, right}, a from-field node {its id}. */
    private static Object qualifierVariant(QualifierInfo q) {
        if (q == null) {
            return null;
        }
        int operation = q.getOperation();
        Object member = null;
        switch (operation) {
            case 1:
            case 2:
                member = new Object[] {qualifierVariant(q.getLeftOperand()), qualifierVariant(q.getRightOperand())};
                break;
            case 3:
                member = qualifierVariant(q.getNotOperand());
                break;
            case 4:
                member = operationVariant(q.getRelationalOperationInfo());
                break;
            case 5:
                member = q.getFromFieldInfo() == null ? null : new Object[] {call(q.getFromFieldInfo(), "getValue")};
                break;
            default:
                break;
        }
        return new Object[] {operation, member};
    }

    /* The relational and arithmetic classes come with the object API; they
     * are reached by name so that this class builds without them. */
    private static Object call(Object o, String method) {
        if (o == null) {
            return null;
        }
        try {
            return o.getClass().getMethod(method).invoke(o);
        } catch (ReflectiveOperationException e) {
            return null;
        }
    }

    private static Object operationVariant(Object op) {
        if (op == null) {
            return null;
        }
        return new Object[] {call(op, "getOperation"), operandVariant(call(op, "getLeftOperand")),
                             operandVariant(call(op, "getRightOperand"))};
    }

    private static Object operandVariant(Object operand) {
        if (operand == null) {
            return null;
        }
        Object tagBox = call(operand, "getTypeInt");
        int tag = tagBox instanceof Integer ? (Integer) tagBox : 0;
        Object inner = call(operand, "getValue");
        Object member = null;
        switch (tag) {
            case 2:
                member = valueVariant(inner);
                break;
            case 3:
                member = operationVariant(inner);
                break;
            case 4:
                member = new Object[] {call(inner, "getValue"), call(inner, "getType")};
                break;
            case 5:
                if (inner instanceof Object[]) {
                    Object[] values = (Object[]) inner;
                    Object[] out = new Object[values.length];
                    for (int i = 0; i < values.length; ++i) {
                        out[i] = valueVariant(values[i]);
                    }
                    member = out;
                }
                break;
            case 6:
            case 54:
            case 55:
            case 56:
                member = inner == null ? null
                                       : new Object[] {call(inner, "getFieldId"), call(inner, "getPartTag"),
                                                       call(inner, "getCurrencyCode")};
                break;
            case 53:
                member = inner == null ? null
                                       : new Object[] {call(inner, "getSchemaID"), call(inner, "getServerName"),
                                                       qualifierVariant((QualifierInfo) call(inner, "getQualifierInfo")),
                                                       call(inner, "getFieldID"), call(inner, "getMatchMode")};
                break;
            default:
                member = inner instanceof Integer ? inner : null;
                break;
        }
        return new Object[] {tag, member};
    }

    /* {data type, member} for the numeric and text types. */
    private static Object valueVariant(Object value) {
        if (value == null) {
            return null;
        }
        Object typeBox = call(value, "getType");
        int type = typeBox instanceof Integer ? (Integer) typeBox : 0;
        Object longBox = call(value, "getLongValue");
        long number = longBox instanceof Long ? (Long) longBox : 0;
        Object member = null;
        switch (type) {
            case 1: case 2: case 6: case 7: case 8: case 13: case 14: case 33:
                member = (int) number;
                break;
            case 3:
                member = call(value, "getDoubleValue");
                break;
            case 4: case 5: case 10: case 42: case 43: {
                Object text = call(value, "getValue");
                member = text == null ? null : text.toString();
                break;
            }
            case 40:
                member = number;
                break;
            default:
                break;
        }
        return new Object[] {type, member};
    }

    public Object ObjectArrayToVariant(Object[] objects, QZServerUser user) {
        return objects == null ? null : objects.clone();
    }

    public Object ObjectListToVariant(List<?> list, QZServerUser user) {
        return list == null ? null : list.toArray();
    }

    public Object[] NewObjectArray(int n) { return new Object[n]; }

    public Object[] NewObjectArray(Class<?> cls, int n, QZServerUser user) {
        return (Object[]) Array.newInstance(cls, n);
    }

    public Object NewObject(boolean v) { return Boolean.valueOf(v); }
    public Object NewObject(byte v) { return Byte.valueOf(v); }
    public Object NewObject(char v) { return Character.valueOf(v); }
    public Object NewObject(short v) { return Short.valueOf(v); }
    public Object NewObject(int v) { return Integer.valueOf(v); }
    public Object NewObject(long v) { return Long.valueOf(v); }
    public Object NewObject(float v) { return Float.valueOf(v); }
    public Object NewObject(double v) { return Double.valueOf(v); }
}
