#pragma once
#include <cstdint>
#include <jni.h>
#include <string>
#include <vector>

// Conversions between Java values and ours. Texts go through UTF-16 (not the JVM's modified
// UTF-8), so characters outside the BMP and ill-formed bytes cross safely both ways. Each
// returned local reference belongs to the caller; a null Java value reads as empty.
std::string toStdString(JNIEnv* env, jstring text);
jstring toJavaString(JNIEnv* env, const std::string& text);
std::vector<std::uint8_t> toByteVector(JNIEnv* env, jbyteArray bytes);
jbyteArray toJavaBytes(JNIEnv* env, const std::vector<std::uint8_t>& bytes);
