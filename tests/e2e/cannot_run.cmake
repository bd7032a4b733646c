# Stands in for an end-to-end test that cannot run here: fails with the reason.
message(FATAL_ERROR "${MESSAGE}")
