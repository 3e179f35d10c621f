/* Read before each of musl's maths sources. The platform's <math.h> comes first; glibc's declares
   __sin, __cos and __tan (and their long double forms) as public functions, which musl uses as the
   names of its internal kernels with other arguments: the kernels get names of their own. */
#include <math.h>
#define __sin __musl_sin
#define __cos __musl_cos
#define __tan __musl_tan
#define __sinl __musl_sinl
#define __cosl __musl_cosl
#define __tanl __musl_tanl
