package com.vexo.qzsys.api;

/** Stand-in: a client session of the bridge. */
public class Proxy {
    private long m_sessionId;
    private long m_lastUsedTime;

    public Proxy() {}

    public long getSessionId() { return m_sessionId; }
    public void setSessionId(long id) { m_sessionId = id; }
    public void setLastUsedTime(long time) { m_lastUsedTime = time; }
    public long getLastUsedTime() { return m_lastUsedTime; }

    /** Runs the API call args[0] with the context args[1] and its parameters. */
    public native Object eval(Object[] args);
}
