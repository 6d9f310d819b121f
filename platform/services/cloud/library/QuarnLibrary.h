#pragma once

#include <stdbool.h>
#include <stdint.h>

// The entry points of the cloud-profile library "quarn". Structured arguments and replies are records in
// their binary form (ZindleBuffer.h). Replies reach registered objects through the callbacks below, only
// inside nimbra_quarn_update. On this machine the library is an in-process stand-in that keeps the profile
// in a folder of the data root; nothing leaves the machine. No entry point lets an exception out.
#ifdef __cplusplus
extern "C" {
#endif

// A callback names a registered object by id and one of its methods by name.
typedef void (*ZindleSendMessageCallback)(uint64_t objectId, const char* method, const char* text);
typedef void (*ZindleSendStructCallback)(uint64_t objectId, const char* method, const void* data);
typedef void (*ZindleSendResultCallback)(uint64_t objectId, const char* method, int32_t result);
typedef void (*ZindleSendResultStructCallback)(uint64_t objectId, const char* method, const void* data,
                                               int32_t length);
typedef void (*ZindleSendBufferCallback)(uint64_t objectId, const char* method, const uint8_t* data, int32_t length);
typedef void (*ZindleSendResultBufferCallback)(uint64_t objectId, const char* method, int32_t result,
                                               const uint8_t* data, int32_t length);
typedef void (*ZindleSendResultStructBufferCallback)(uint64_t objectId, const char* method, const void* data,
                                                     int32_t length, const uint8_t* buffer, int32_t bufferLength);
typedef void (*ZindleSendVoidMethodCallback)(uint64_t objectId, int32_t methodId);

void lbase_addPlatformObject(uint64_t objectId, const char* typeName);
void lbase_removePlatformObject(uint64_t objectId);
void lbase_setZindleSendMessageCallback(ZindleSendMessageCallback callback);
void lbase_setZindleSendStructCallback(ZindleSendStructCallback callback);
void lbase_setZindleSendResultCallback(ZindleSendResultCallback callback);
void lbase_setZindleSendResultStructCallback(ZindleSendResultStructCallback callback);
void lbase_setZindleSendBufferCallback(ZindleSendBufferCallback callback);
void lbase_setZindleSendResultBufferCallback(ZindleSendResultBufferCallback callback);
void lbase_setZindleSendResultStructBufferCallback(ZindleSendResultStructBufferCallback callback);
void lbase_setZindleSendVoidMethodCallback(ZindleSendVoidMethodCallback callback);

// Encoded InitializeInfo; true when sign-in is possible from now on.
bool nimbra_quarn_initialize(const uint8_t* data, int32_t length);
// Encoded QuarnLoginRet, used by the next sign-in; appId is empty or the Apple-login app id.
bool nimbra_quarn_set_loginret(const uint8_t* data, int32_t length, const char* appId);
// A ChannelType; later a sign-in reply and session-state replies.
void nimbra_quarn_signin(int32_t channel);
void nimbra_quarn_signout(void);
// Once per frame; pending replies are delivered inside it.
void nimbra_quarn_update(void);
void nimbra_quarn_quit(void);

// Task ids now (-1 when the call is refused), replies later.
int64_t nimbra_quarn_profile_save(const uint8_t* data, int32_t count);
int64_t nimbra_quarn_profile_load(void);
int64_t nimbra_quarn_get_profiles(void);
int64_t nimbra_quarn_remove_profile(int64_t index);
int64_t nimbra_quarn_upload_profile(int64_t index, const char* localPath);
int64_t nimbra_quarn_download_profile(int64_t index, const char* localPath);
bool nimbra_quarn_cancel_task(int64_t taskId);
bool nimbra_quarn_pause_task(int64_t taskId);
bool nimbra_quarn_resume_task(int64_t taskId);

int64_t nimbra_quarn_extend_ReportExcute(const uint8_t* data, int32_t length);
int64_t nimbra_quarn_extend_Vote(const uint8_t* data, int32_t length);
int64_t nimbra_quarn_extend_GetVoteResult(int32_t setId);
// Writes the encoded QuarnAccountInfo into buffer; *size is its capacity going in and the bytes written
// coming out. Gives a QuarnErrorCode.
int32_t nimbra_quarn_extend_GetRecord(uint8_t* buffer, int32_t* size);

#ifdef __cplusplus
}
#endif
