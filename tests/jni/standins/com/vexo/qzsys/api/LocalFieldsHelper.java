package com.vexo.qzsys.api;

/** Stand-in: a qualification helper that knows local fields only (no getRemoteField). */
public class LocalFieldsHelper {
    public Field getLocalField(String name) {
        return "Summary".equals(name) ? new QZQualifierHelper.TypedField("HelpDesk", 8, 4) : null;
    }
}
