package com.vexo.qzsys.api;

import java.util.HashMap;
import java.util.Map;

/**
 * Stand-in: the qualification parser's native and the look-ups it calls
 * back. Local fields "Status" (7, an enumeration: New 0, Assigned 1, Fixed
 * 3) and "Summary" (8, characters); remote field "Assignee" (4).
 */
public class QZQualifierHelper {
    /** A field whose data type the test sets. */
    public static class TypedField extends Field {
        private final int m_type;

        public TypedField(String form, int fieldId, int dataType) {
            super(form, fieldId);
            m_type = dataType;
        }

        @Override
        public int getDataType() { return m_type; }
    }

    /** A field whose getter named `thrower` throws (the caller's own fault). */
    public static class ThrowingField extends TypedField {
        private final String m_thrower;

        public ThrowingField(String form, int fieldId, int dataType, String thrower) {
            super(form, fieldId, dataType);
            m_thrower = thrower;
        }

        private void fail(String getter) {
            if (getter.equals(m_thrower)) {
                throw new IllegalStateException(getter);
            }
        }

        @Override
        public int getDataType() { fail("getDataType"); return super.getDataType(); }
        @Override
        public int getFieldID() { fail("getFieldID"); return super.getFieldID(); }
        @Override
        public FieldLimit getFieldLimit() { fail("getFieldLimit"); return super.getFieldLimit(); }
    }

    /** A helper whose look-up named `failing` throws a java.lang.Error. */
    public static class FailingHelper extends QZQualifierHelper {
        private final String m_failing;

        public FailingHelper(String failing) { m_failing = failing; }

        private void fail(String lookUp) {
            if (lookUp.equals(m_failing)) {
                throw new AssertionError(lookUp);
            }
        }

        @Override
        public Field getLocalField(String name) { fail("getLocalField"); return super.getLocalField(name); }
        @Override
        public String getEnumValueFromAlias(String fieldId, String alias) {
            fail("getEnumValueFromAlias");
            return super.getEnumValueFromAlias(fieldId, alias);
        }
    }

    private final Map<String, Field> m_local = new HashMap<>();
    private final Map<String, Field> m_remote = new HashMap<>();
    private final String[] m_aliases = {"New", "Assigned", null, "Fixed"};
    /** How often each look-up ran. */
    public int localCalls;
    public int remoteCalls;
    public int aliasCalls;
    public int valueCalls;

    public QZQualifierHelper() {
        m_local.put("Status", new TypedField("HelpDesk", 7, 6));
        m_local.put("Summary", new TypedField("HelpDesk", 8, 4));
        m_remote.put("Assignee", new TypedField("People", 4, 4));
    }

    public native QualifierInfo parseQualification(String locale, String qualification);

    public Field getLocalField(String name) {
        ++localCalls;
        return m_local.get(name);
    }

    public Field getRemoteField(String name) {
        ++remoteCalls;
        return m_remote.get(name);
    }

    public String getEnumAliasFromValue(String fieldId, int value) {
        ++aliasCalls;
        return "7".equals(fieldId) && value >= 0 && value < m_aliases.length ? m_aliases[value] : null;
    }

    public String getEnumValueFromAlias(String fieldId, String alias) {
        ++valueCalls;
        if (!"7".equals(fieldId)) {
            return null;
        }
        for (int i = 0; i < m_aliases.length; ++i) {
            if (alias.equals(m_aliases[i])) {
                return Integer.toString(i);
            }
        }
        return null;
    }
}
