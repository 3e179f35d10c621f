// The builder's figure.
#include "PuppetFixture.h"
