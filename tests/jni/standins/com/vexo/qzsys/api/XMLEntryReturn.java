package com.vexo.qzsys.api;

import java.util.List;

/** Stand-in: a bulk result that carries an output document. */
public class XMLEntryReturn extends BulkEntryReturn {
    private String m_outputDoc;

    public XMLEntryReturn() {}
    public XMLEntryReturn(int callType, String outputDoc, List<Object> status) {
        super(callType, status);
        m_outputDoc = outputDoc;
    }

    public String getOutputDoc() { return m_outputDoc; }
    @Override
    public Object clone() { return super.clone(); }
}
