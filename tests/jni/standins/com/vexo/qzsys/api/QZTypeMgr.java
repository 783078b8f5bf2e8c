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

    /** The length of an array, or the size of a list where a caller passes one. */
    public static int GetArrayLength(Object o) {
        return IsArray(o) ? Array.getLength(o) : o instanceof List ? ((List<?>) o).size() : 0;
    }

    /** Element i, boxed for a primitive array; null past the end or for anything but an array or a list. */
    public static Object GetAt(Object o, int i) {
        if (o instanceof List) {
            List<?> list = (List<?>) o;
            return i >= 0 && i < list.size() ? list.get(i) : null;
        }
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
        return o instanceof QualifierInfo ? QualifierVariant.of(o) : o;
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
