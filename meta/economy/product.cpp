// Registers the product kinds.
#include "meta/economy/product.h"
