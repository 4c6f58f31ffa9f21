// screens subsystem
