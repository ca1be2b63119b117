// The SDL backend of the runtime.
#pragma once
