#pragma once

// Names shared by the native side and the app's Java side: the Java classes
// the app calls and that call back, the JNI descriptors of the activity and
// its context, and the separator of the Java side's file listings.
namespace CVJava {

inline constexpr const char* kPathHelp = "org.vexa.cvutil.CVPathHelp";
inline constexpr const char* kHelp = "org.vexa.cvutil.CVHelp";
inline constexpr const char* kFileHelper = "org.vexa.cvutil.CVFileHelper";
inline constexpr const char* kStringHelp = "org.vexa.cvutil.CVStringHelp";
inline constexpr const char* kServices = "org.vexa.cvutil.CVServices";
inline constexpr const char* kSystemHelp = "org.vexa.tools.CVSystemHelp";
inline constexpr const char* kPermHelp = "org.vexa.tools.CVPermHelp";
inline constexpr const char* kAudio = "org.vexa.tools.CVAudio";
inline constexpr const char* kSpellChecker = "org.vexa.tools.CVSpellChecker";
inline constexpr const char* kActivity = "org.vexa.cpp.CVAppActivity";

// Descriptors: the activity passed as itself, and the same object as a context.
#define CVJAVA_A "Lorg/vexa/cpp/CVAppActivity;"
#define CVJAVA_C "Landroid/content/Context;"
#define CVJAVA_S "Ljava/lang/String;"

// Entries of the listings (listDirectory, listFiles, ...) and of the path
// list given to zipFilePaths are joined by this text.
inline constexpr const char* kListSeparator = "<||>";

// Permission types of requestPermission and isPermissionByInt.
enum PermissionType : int {
    kPermissionRecordAudio = 0,
    kPermissionReadExternal = 1,
    kPermissionWriteExternal = 2,
};

}  // namespace CVJava
