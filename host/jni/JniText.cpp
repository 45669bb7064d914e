/*
 * Copies strings and byte arrays between Java and C++; nothing keeps a pointer into Java memory,
 * so results outlive their source.
 */
#include "host/jni/JniText.h"
#include "core/bridge/Utf8.h"

std::string toStdString(JNIEnv* env, jstring text)
{
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, not characters: an emoji outside the BMP takes two.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

jstring toJavaString(JNIEnv* env, const std::string& text)
{
    const std::u16string units = utf8ToUtf16(text);
    // The length is passed explicitly, so no terminator is needed.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::vector<std::uint8_t> toByteVector(JNIEnv* env, jbyteArray bytes)
{
    if (bytes == nullptr) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(env->GetArrayLength(bytes)));
    // jbyte is signed, but the bits are kept: 0xFF here is -1 in Java.
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

jbyteArray toJavaBytes(JNIEnv* env, const std::vector<std::uint8_t>& bytes)
{
    const auto length = static_cast<jsize>(bytes.size());
    jbyteArray array = env->NewByteArray(length);
    // Allocation failed; the region copy must not run on a null array.
    if (array == nullptr) return nullptr;
    env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}
