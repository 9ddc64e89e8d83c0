/*
 * Makes rows through the engine's create helper, as the constructor is private.
 */
#include "model/CVMapperObject.h"

CVMapperObject* CVMapperObject::create() { return engine::createDefault<CVMapperObject>(); }
