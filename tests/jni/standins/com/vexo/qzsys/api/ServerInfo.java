package com.vexo.qzsys.api;

/** Stand-in: a server option and its value. */
public class ServerInfo {
    private final int m_operation;
    private final Value m_value;

    public ServerInfo(int operation, Value value) {
        m_operation = operation;
        m_value = value;
    }

    public int getOperation() { return m_operation; }
    public Value getValue() { return m_value; }
}
