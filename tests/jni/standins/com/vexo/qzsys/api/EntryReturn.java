package com.vexo.qzsys.api;

import java.util.List;

/** Stand-in: a bulk result that names an entry. */
public class EntryReturn extends BulkEntryReturn {
    private String m_entryId;

    public EntryReturn() {}
    public EntryReturn(int callType, String entryId, List<Object> status) {
        super(callType, status);
        m_entryId = entryId;
    }

    public String getEntryId() { return m_entryId; }
    @Override
    public Object clone() { return super.clone(); }
}
