// Killing and reviving.
#include "PuppetFixture.h"
