package com.vexo.qzsys.api;

import java.util.List;

/**
 * Stand-in: the exception of bulk calls. It keeps the bulk results as its
 * last status (the class declares no field of its own).
 */
@SuppressWarnings("serial")
public class QZBulkException extends QZException {
    public QZBulkException() {}
    public QZBulkException(List<Object> status, List<Object> bulk) { super(bulk != null ? bulk : status); }

    public List<Object> getBulkEntryReturn() { return getLastStatus(); }
}
