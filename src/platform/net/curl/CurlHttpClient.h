// HttpClient on libcurl's multi interface.
#pragma once
#include "platform/net/HttpClient.h"
