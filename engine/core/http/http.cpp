#include "engine/core/http/http.h"

void appHTTPOnRequestComplete(int32_t hresult, QZHTTPRequest* request) {}
void appHTTPDone() {}
