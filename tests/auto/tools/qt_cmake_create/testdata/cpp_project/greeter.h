#pragma once

bool greet();
