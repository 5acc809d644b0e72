#include "platform/Log.h"

int main()
{
    velmora::platform::Log::Info("[velmora] starting");
    return 0;
}
