package com.vantelo.utils;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the phone's host class: records every request as one line and exposes the
// game's native methods. It has no getNational and no three-text send, to show that a missing
// method is a no-op; code 99 with an int throws, to show that a throwing host is survived.
public class JNIManager {
    private static final List<String> sent = new ArrayList<>();
    public static String lastText = "";

    public static void load(String path) { System.load(path); }

    public static String takeSent() {
        String all = String.join("\n", sent);
        sent.clear();
        return all;
    }

    private static String quote(String text) { return "\"" + text + "\""; }

    private static String bytes(byte[] data) {
        StringBuilder out = new StringBuilder("bytes[" + data.length + "]");
        for (byte b : data) out.append(' ').append(b & 0xFF);
        return out.toString();
    }

    public static void send(int code) { sent.add(code + ""); }
    public static void send(int code, int value) {
        if (code == 99) throw new IllegalStateException("host failure");
        sent.add(code + " " + value);
    }
    public static void send(int code, String text) {
        lastText = text;
        sent.add(code + " " + quote(text));
    }
    public static void send(int code, String text, int value) { sent.add(code + " " + quote(text) + " " + value); }
    public static void send(int code, String text, int a, int b) {
        sent.add(code + " " + quote(text) + " " + a + " " + b);
    }
    public static void send(int code, byte[] data) { sent.add(code + " " + bytes(data)); }
    public static void send(int code, int value, byte[] data) { sent.add(code + " " + value + " " + bytes(data)); }

    public static String getAppName() { return "tessaroo"; }
    public static String getVersionName() { return "1.2.3"; }
    public static String getLanguage() { return "ko"; }

    // Code points of a text, so the test sees exactly what arrived in Java.
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(cp)));
        return out.toString();
    }

    public static native void receive(int code);
    public static native void receiveInt(int code, int value);
    public static native void receiveChar(int code, String text);
    public static native void receiveByte(int code, byte[] data);
    public static native String getStr(String key);
    public static native int getWinCount();
    public static native int getLoseCount();
    public static native int getMapLevel();
    public static native int getMode();
    public static native void callbackAchievement(String id);
    public static native void gameStart(boolean first, byte[] a, byte[] b);
}
