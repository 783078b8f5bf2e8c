package com.vexo.qzsys.api;

/**
 * Stand-in: the variant of a QualifierInfo tree, as QZTypeMgr gives it:
 * {operation, member} with AND/OR {left, right}, NOT its operand, a
 * relational node {operation, left, right} over operands {tag, member}, a
 * from-field node {field id}.
 */
final class QualifierVariant {
    private QualifierVariant() {}

    /* The variant of one node and all below it; null for null. */
    static Object of(Object q) {
        if (q == null) {
            return null;
        }
        Object operationBox = call(q, "getOperation");
        int operation = operationBox instanceof Integer ? (Integer) operationBox : 0;
        Object member = null;
        switch (operation) {
            case 1:
            case 2:
                member = new Object[] {of(call(q, "getLeftOperand")), of(call(q, "getRightOperand"))};
                break;
            case 3:
                member = of(call(q, "getNotOperand"));
                break;
            case 4:
                member = operationVariant(call(q, "getRelationalOperationInfo"));
                break;
            case 5: {
                Object from = call(q, "getFromFieldInfo");
                member = from == null ? null : new Object[] {call(from, "getValue")};
                break;
            }
            default:
                break;
        }
        return new Object[] {operation, member};
    }

    /* Members are reached by name, so that this class builds without the
     * object API's classes and a class missing a member gives null. */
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
                                                       of(call(inner, "getQualifierInfo")),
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
            case 9:
                member = bytesVariant(call(value, "getValue"));
                break;
            case 11:
                member = attachmentVariant(call(value, "getValue"));
                break;
            case 12:
                member = currencyVariant(call(value, "getValue"));
                break;
            case 41:
                member = coordinatesVariant(call(value, "getValue"));
                break;
            default:
                break;
        }
        return new Object[] {type, member};
    }

    private static Object intOf(Object box) {
        return box instanceof Number ? (Object) ((Number) box).intValue() : null;
    }

    /* {type, count, bytes} of a ByteListInfo. */
    private static Object bytesVariant(Object list) {
        if (list == null) {
            return null;
        }
        Object bytes = call(list, "getValue");
        int count = bytes instanceof byte[] ? ((byte[]) bytes).length : 0;
        return new Object[] {intOf(call(list, "getType")), count, bytes};
    }

    /* {name, original size, compressed size, {location type, file name or
     * {size, bytes}}} of an AttachmentInfo. */
    private static Object attachmentVariant(Object attach) {
        if (attach == null) {
            return null;
        }
        Object typeBox = call(attach, "getLocationType");
        int locType = typeBox instanceof Integer ? (Integer) typeBox : 0;
        Object where = null;
        if (locType == 1) {
            where = call(attach, "getValueFileName");
        } else if (locType == 2) {
            Object bytes = call(attach, "getValueBytes");
            where = new Object[] {bytes instanceof byte[] ? ((byte[]) bytes).length : 0, bytes};
        }
        return new Object[] {call(attach, "getName"), intOf(call(attach, "getOriginalSize")),
                             intOf(call(attach, "getCompressedSize")), new Object[] {locType, where}};
    }

    /* {value, code, conversion date, {{value, code}...}} of a CurrencyInfo. */
    private static Object currencyVariant(Object currency) {
        if (currency == null) {
            return null;
        }
        Object date = call(currency, "getConversionDate");
        Object funcs = call(currency, "getFuncCurrencyList");
        Object[] items = funcs instanceof java.util.List ? ((java.util.List<?>) funcs).toArray()
                         : funcs instanceof Object[] ? (Object[]) funcs : new Object[0];
        Object[] out = new Object[items.length];
        for (int i = 0; i < items.length; ++i) {
            out[i] = items[i] == null ? null
                                      : new Object[] {call(items[i], "getValueString"),
                                                      call(items[i], "getCurrencyCode")};
        }
        return new Object[] {call(currency, "getValueString"), call(currency, "getCurrencyCode"),
                             date == null ? 0 : intOf(call(date, "getValue")), out};
    }

    /* {{x, y}...} of a list of CoordinateInfo. */
    private static Object coordinatesVariant(Object points) {
        if (!(points instanceof java.util.List)) {
            return null;
        }
        Object[] items = ((java.util.List<?>) points).toArray();
        Object[] out = new Object[items.length];
        for (int i = 0; i < items.length; ++i) {
            out[i] = new Object[] {intOf(field(items[i], "x")), intOf(field(items[i], "y"))};
        }
        return out;
    }

    private static Object field(Object o, String name) {
        if (o == null) {
            return null;
        }
        try {
            java.lang.reflect.Field f = o.getClass().getDeclaredField(name);
            f.setAccessible(true);
            return f.get(o);
        } catch (ReflectiveOperationException e) {
            return null;
        }
    }
}
