#pragma once

// Records to and from JSON, and the tolerant document reader.
#include "engine/json/JsonNode.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
