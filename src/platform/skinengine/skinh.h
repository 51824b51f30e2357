#pragma once
// The skin module's entry points. The program never links the module: it
// writes it out as SkinH_EL.dll and finds these by name at run time.

#if defined(_WIN32)
#define SKINH_CALL __stdcall
#define SKINH_EXPORT extern "C" __declspec(dllexport)
#else
#define SKINH_CALL
#define SKINH_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// SkinH_AttachRes(skin bytes, their count, key text, 0, 0, 0): reads the
// skin during the call and applies it to the running application.
// Result: 0 attached; 1 no skin given; 2 not a usable skin; 3 no application.
using SkinH_AttachRes_t = int(SKINH_CALL*)(const unsigned char* data, int size, const char* key, int, int, int);

// The last SkinH_AttachRes call as the module saw it (whether an address was
// handed in, the size, the result, the number of calls so far): lets a caller
// check what it passed. The module keeps no address of the caller's.
using SkinH_LastAttach_t = void(SKINH_CALL*)(int* gotAddress, int* size, int* result, int* calls);

enum SkinHResult { SkinH_Ok = 0, SkinH_NoSkin = 1, SkinH_BadSkin = 2, SkinH_NoApplication = 3 };
