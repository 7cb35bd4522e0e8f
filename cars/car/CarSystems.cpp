#include "cars/car/CarSystems.h"
