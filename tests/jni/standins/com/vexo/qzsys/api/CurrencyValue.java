package com.vexo.qzsys.api;

/** Stand-in: the base of the values a Value constructor takes as CurrencyValue. */
public class CurrencyValue {}
